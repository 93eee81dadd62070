#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "support/EntornoPrueba.h"

#include <sodium.h>

namespace {

using ClavesPrueba = PruebaQuma;

TEST_F(ClavesPrueba, ElResumenNoEsLaClaveYSoloLaMismaClaveCoincide)
{
    const QString resumen = ResumenClave("KEBU");
    EXPECT_NE(resumen, "KEBU");
    EXPECT_FALSE(resumen.contains("KEBU"));
    EXPECT_TRUE(EsResumenClave(resumen));
    EXPECT_NE(ResumenClave("KEBU"), resumen);  // cada resumen lleva su propia sal

    EXPECT_EQ(VerificarClave("KEBU", resumen), ResultadoClave::Correcta);
    for (const char* otra : {"KEB", "KEBUU", "kebu", "", "$argon2id$"})
        EXPECT_EQ(VerificarClave(otra, resumen), ResultadoClave::Incorrecta) << otra;
}

TEST_F(ClavesPrueba, UnaClaveGuardadaEnClaroCoincideUnaVezYPideReescribirse)
{
    EXPECT_FALSE(EsResumenClave("KEBU"));
    EXPECT_EQ(VerificarClave("KEBU", "KEBU"), ResultadoClave::CorrectaPorReescribir);
    for (const auto& [escrita, guardada] : {std::pair{"KEBU", "KEB"}, std::pair{"KEB", "KEBU"},
                                            std::pair{"KEBU", "kebu"}, std::pair{"", ""}, std::pair{"KEBU", ""}})
        EXPECT_EQ(VerificarClave(escrita, guardada), ResultadoClave::Incorrecta) << escrita << " / " << guardada;

    // Un resumen hecho con otros parámetros también coincide y pide rehacerse.
    char viejo[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(viejo, "KEBU", 4, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    EXPECT_EQ(VerificarClave("KEBU", viejo), ResultadoClave::CorrectaPorReescribir);
    EXPECT_EQ(VerificarClave("KEBI", viejo), ResultadoClave::Incorrecta);
}

// Un resumen que la biblioteca sabe leer pero pide más memoria o más pasadas que los del
// programa no se calcula: el ingreso no queda colgado y ninguna contraseña coincide.
TEST_F(ClavesPrueba, UnResumenMasCaroQueLosPropiosNoSeCalcula)
{
    const QString sal = QStringLiteral("$c2FsdHNhbHRzYWx0c2FsdA$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    for (const char* parametros : {"m=8,t=4294967295,p=1", "m=4294967295,t=1,p=1", "m=65537,t=2,p=1", "m=65536,t=3,p=1",
                                   "m=8,t=99999999999,p=1"}) {
        const QString resumen = QStringLiteral("$argon2id$v=19$") + QLatin1String(parametros) + sal;
        EXPECT_FALSE(EsClaveIngreso(resumen)) << parametros;
        EXPECT_EQ(VerificarClave("KEBU", resumen), ResultadoClave::Incorrecta) << parametros;
    }
    // Uno del mismo costo o más barato sigue sirviendo.
    for (const char* parametros : {"m=65536,t=2,p=1", "m=8,t=1,p=1", "m=32768,t=4,p=1"})
        EXPECT_TRUE(EsClaveIngreso(QStringLiteral("$argon2id$v=19$") + QLatin1String(parametros) + sal)) << parametros;
    EXPECT_TRUE(EsClaveIngreso(ResumenClave("KEBU")));
}

TEST_F(ClavesPrueba, GuardarClaveEscribeElResumenEnLaCuenta)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    EscribirBase(ConexionActual(), "UPDATE TblUsuarios SET UsuPsw = 'KEBU'");  // como la dejaría una versión vieja
    const QString enClaro = ConexionActual().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 0").toString();
    ASSERT_EQ(VerificarClave("KEBU", enClaro), ResultadoClave::CorrectaPorReescribir);

    EXPECT_TRUE(GuardarClave(ConexionActual(), 0, "KEBU"));
    const QString guardada = ConexionActual().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 0").toString();
    EXPECT_TRUE(EsResumenClave(guardada));
    EXPECT_EQ(VerificarClave("KEBU", guardada), ResultadoClave::Correcta);
    EXPECT_FALSE(GuardarClave(ConexionActual(), 9, "OTRA"));
}

}  // namespace

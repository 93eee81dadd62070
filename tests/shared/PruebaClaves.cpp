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

TEST_F(ClavesPrueba, GuardarClaveEscribeElResumenEnLaCuenta)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    ConexionActual().Ejecutar("UPDATE TblUsuarios SET UsuPsw = 'KEBU'");  // como la dejaría una versión vieja
    const QString enClaro = ConexionActual().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 0").toString();
    ASSERT_EQ(VerificarClave("KEBU", enClaro), ResultadoClave::CorrectaPorReescribir);

    EXPECT_TRUE(GuardarClave(ConexionActual(), 0, "KEBU"));
    const QString guardada = ConexionActual().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 0").toString();
    EXPECT_TRUE(EsResumenClave(guardada));
    EXPECT_EQ(VerificarClave("KEBU", guardada), ResultadoClave::Correcta);
    EXPECT_FALSE(GuardarClave(ConexionActual(), 9, "OTRA"));
}

}  // namespace

// Mide una tecla en el registro de puntos de información con 500 puntos y 30,000
// establecimientos: la búsqueda de la lista de puntos y las 50 sugerencias de códigos de
// la estructura de redes de salud, cargadas en sus grillas como lo hace la ventana.
#include "database/CrearBaseDatos.h"
#include "platform/widgets/Grilla.h"
#include "setup/Puntos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPuntos = 500;
constexpr int kEstablecimientos = 30000;

void PrepararBase()
{
    static QTemporaryDir carpeta;
    static bool lista = false;
    if (lista) return;
    FijarCarpetaPrograma(carpeta.path());
    CrearBaseDatos(RutaBaseDatos());
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    {
        Consulta punto(bd,
                       "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, "
                       "PunTno, PunEnv, PunSts, PunAct) VALUES (?, 0, ?, ?, '4.5', '1.5', 'C.S.', 'Primer Nivel', "
                       "'Establecimiento de Salud', 'Registro Manual', 0, 1)");
        for (int i = 1; i <= kPuntos; ++i) {
            punto.Enlazar({i, QString::number(200000 + i * 37), QString("CENTRO DE SALUD %1").arg(i)});
            punto.Ejecutar();
        }
    }
    {
        Consulta establecimiento(bd,
                                 "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip) "
                                 "VALUES (?, '1', '1', ?, 'U', 'CS')");
        for (int i = 1; i <= kEstablecimientos; ++i) {
            establecimiento.Enlazar({QString::number(100000 + i * 7), QString("ESTABLECIMIENTO NÚMERO %1").arg(i)});
            establecimiento.Ejecutar();
        }
    }
    transaccion.Confirmar();
    lista = true;
}

// Una tecla del código: la lista de puntos y las sugerencias, con el texto escrito.
void Tecla(Grilla& puntos, Grilla& sugerencias, const QString& nombre, const QString& codigo)
{
    AbrirBaseDatos();
    IniciarGrilla(&puntos, kColumnasPuntos, TitulosPuntos());
    AnchoColumnas(&puntos, kColumnasPuntos, AnchosPuntos());
    const SentenciaPuntos busqueda = BuscarPuntos(nombre, codigo);
    CargarGrilla(&puntos, busqueda.sql, busqueda.valores, kColumnasPuntos, QString(), false);
    IniciarGrillaUnaColumna(&sugerencias, 11300);
    const SentenciaPuntos sugeridos = SugerenciasCodigo(*TablaCodigoPunto(1, QStringLiteral("C.S.")), codigo);
    CargarPrimeraColumna(&sugerencias, sugeridos.sql, sugeridos.valores);
    MarcarColumnaGrilla(&puntos, kColumnaActivo);
}

// Con un código que muchos comparten (la lista y las 50 sugerencias llenas) y con uno que
// nadie tiene (se recorre toda la tabla sin encontrar nada).
void BM_TeclaCodigo(benchmark::State& estado)
{
    PrepararBase();
    Grilla puntos;
    Grilla sugerencias;
    const QString codigo = estado.range(0) == 0 ? QStringLiteral("2") : QStringLiteral("99");
    for (auto _ : estado) Tecla(puntos, sugerencias, QString(), codigo);
    estado.SetLabel(QString("código \"%1\": %2 puntos, %3 sugerencias")
                        .arg(codigo)
                        .arg(puntos.Filas() - 1)
                        .arg(sugerencias.Filas())
                        .toStdString());
}
BENCHMARK(BM_TeclaCodigo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Una tecla del nombre: sólo la lista de puntos.
void BM_TeclaNombre(benchmark::State& estado)
{
    PrepararBase();
    Grilla puntos;
    for (auto _ : estado) {
        AbrirBaseDatos();
        IniciarGrilla(&puntos, kColumnasPuntos, TitulosPuntos());
        const SentenciaPuntos busqueda = BuscarPuntos(QStringLiteral("CENTRO"), QString());
        CargarGrilla(&puntos, busqueda.sql, busqueda.valores, kColumnasPuntos, QString(), false);
        MarcarColumnaGrilla(&puntos, kColumnaActivo);
    }
    estado.SetLabel(QString("%1 puntos").arg(puntos.Filas() - 1).toStdString());
}
BENCHMARK(BM_TeclaNombre)->Unit(benchmark::kMillisecond);

}  // namespace

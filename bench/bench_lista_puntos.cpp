// Mide la lista de puntos de información de la que una ventana toma un punto, con 5,000
// puntos registrados: abrirla (la ventana con su primera carga) y una búsqueda con "?".
#include "database/CrearBaseDatos.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPuntos = 5000;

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
    Consulta punto(bd,
                   "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, "
                   "PunTno, PunEnv, PunSts, PunAct) VALUES (?, 0, ?, ?, '4.5', '1.5', ?, 'PRIMER NIVEL', "
                   "'CENTRO DE SALUD', ?, 0, ?)");
    const QStringList clases = {"C.S.", "H", "P.S."};
    for (int i = 1; i <= kPuntos; ++i) {
        punto.Enlazar({i, QString::number(200000 + i * 37), QString("CENTRO %1").arg((i * 7919) % kPuntos),
                       clases[i % 3],
                       i % 4 ? QStringLiteral("Registro Manual") : QString::fromUtf8("Archivo de Consolidación"),
                       i % 10 ? 1 : 0});
        punto.Ejecutar();
    }
    transaccion.Confirmar();
    lista = true;
}

// La lista que abre la distribución: ventana, primera carga (50 puntos) y descarga.
void BM_AbrirLista(benchmark::State& estado)
{
    PrepararBase();
    int filas = 0;
    for (auto _ : estado) {
        FrmOtrLisPun lista(QStringLiteral("DisDis"));
        filas = lista.findChild<Grilla*>("VfxLis")->Filas() - 1;
    }
    estado.SetLabel(QString("%1 puntos").arg(filas).toStdString());
}
BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond);

// Una búsqueda con "?": por el comienzo del nombre (muchos puntos) y por un código que
// nadie tiene (se recorre la tabla sin encontrar nada).
void BM_Buscar(benchmark::State& estado)
{
    PrepararBase();
    const bool porCodigo = estado.range(0) == 1;
    FrmOtrLisPun lista(QStringLiteral("AdmModPun"));
    auto* columnas = lista.findChild<QComboBox*>("CboCol");
    columnas->setCurrentIndex(porCodigo ? 0 : 1);
    lista.findChild<QLineEdit*>(porCodigo ? "TxtBus" : "TxtBu1")->setText(porCodigo ? "99" : "CENTRO 1");
    auto* buscar = lista.findChild<QPushButton*>("CmdBuscar");
    auto* grilla = lista.findChild<Grilla*>("VfxLis");
    for (auto _ : estado) buscar->click();
    estado.SetLabel(QString("%1 puntos").arg(grilla->Filas() - 1).toStdString());
}
BENCHMARK(BM_Buscar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

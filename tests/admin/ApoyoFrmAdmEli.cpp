#include "ApoyoFrmAdmEli.h"

#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/ValoresIngreso.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlPedirClave.h"
#include "support/BasesAntiguas.h"

#include <QApplication>
#include <QTest>

EliminacionPrueba::EliminacionPrueba()
{
    GestionActual = 2026;
    EscribirGuionBase(Base(),
                      "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUMI', 'S'), (2, 'TGN', 'T');"
                      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (7, 'MALARIA', 'MAL', "
                      "1, 1);"
                      "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) VALUES "
                      "(21, 'Donación', 'DON', 2, 'Ajuste Positivo', 1, 'Entradas'), "
                      "(41, 'Vencimiento', 'VEN', 4, 'Ajuste Negativo', 2, 'Salidas'), "
                      "(33, 'Apertura de Gestión', 'APE', 2, 'Ajuste Positivo', 1, 'Entradas');");
    for (int etapa = 7; etapa <= 9; ++etapa) RegistrarEtapa(etapa);
    Etapa(9);
}

void EliminacionPrueba::LibroConDocumentos()
{
    EscribirGuionBase(Base(),
                      "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
                      "(1, 'L-1', '2027-01-31', '1.00', 1, 1, 0), (2, 'L-2', '2027-02-28', '2.00', 0, 1, 0), "
                      "(3, 'L-3', '2027-03-31', '3.00', 1, 0, 1);"
                      "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 0, 0, 'F-100', 0);"
                      "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) VALUES (1, 0, 0, '1', 0), "
                      "(2, 0, 0, 'AP-7', 0);"
                      "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (1, 1, 0, 0);"
                      "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) VALUES (1, 0, 0, 0);"
                      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                      "MovEnt, MovPos, "
                      "MovSal, MovNeg, MovSdo, LotId, MovFch, UsuId) VALUES "
                      "(1, 20, 1, 1, 0, 0, 1, 0, 0, 0, 100, 0, 0, 100, 1, '2026-01-02', 1), "
                      "(2, 10, 1, 1, 0, 1, 0, 0, 0, 50, 0, 0, 0, 150, 2, '2026-02-10', 1), "
                      "(3, 10, 2, 2, 7, 1, 0, 0, 0, 30, 0, 0, 0, 30, 3, '2026-02-10', 1), "
                      "(4, 21, 2, 2, 7, 0, 2, 0, 0, 0, 5, 0, 0, 35, 3, '2026-03-05', 1), "
                      "(5, 30, 1, 1, 0, 0, 0, 1, 0, 0, 0, 50, 0, 100, 2, '2026-03-20', 1), "
                      "(6, 30, 2, 2, 7, 0, 0, 1, 0, 0, 0, 10, 0, 25, 3, '2026-03-20', 1), "
                      "(7, 41, 2, 2, 7, 0, 0, 0, 1, 0, 0, 0, 2, 23, 3, '2026-04-01', 1);");
}

void EliminacionPrueba::MesDelPunto(int punto, int mes, const char* tipo, int gestion)
{
    // Las claves de cada mes, punto y gestión no chocan: punto * 100 + mes en 2026.
    const int id = (2026 - gestion) * 1000 + punto * 100 + mes;
    const QString nombre = NombreMes(mes);
    BaseDatos& bd = Base();
    Transaccion transaccion(bd);
    Insertar(bd, "TblIMMs",
             {{"IMMId", id},
              {"PunId", punto},
              {"IMMNro", mes},
              {"IMMMes", nombre},
              {"IMMGes", gestion},
              {"IMMReg", 3},
              {"IMMRep", 2},
              {"IMMCon", 1},
              {"IMMTip", tipo},
              {"RepId", 0}});
    Insertar(bd, "TblIMM", {{"IMMId", id}, {"SelId", 1}, {"IMMSMS", 5}});
    Insertar(bd, "TblIMMPs",
             {{"IMMPId", id},
              {"PunId", punto},
              {"PrgId", 7},
              {"IMMPNro", mes},
              {"IMMPMes", nombre},
              {"IMMPGes", gestion}});
    Insertar(bd, "TblIMMP", {{"IMMPId", id}, {"SelId", 1}, {"IMMPSM", 5}});
    Insertar(bd, "TblRAAs",
             {{"RAAId", id},
              {"PunId", punto},
              {"FinId", 1},
              {"PrgId", 0},
              {"RAANro", mes},
              {"RAAMes", nombre},
              {"RAAGes", gestion},
              {"RAATip", tipo}});
    Insertar(bd, "TblRAA", {{"RAAId", id}, {"PreId", 1}, {"RAANro", 2}, {"RAACos", "1.5"}, {"RAASum", "3.00"}});
    Insertar(bd, "TblIFVs",
             {{"IfvId", id}, {"PunId", punto}, {"IfvNro", mes}, {"IfvMes", nombre}, {"IfvGes", gestion}});
    Insertar(bd, "TblIFV",
             {{"IfvId", id},
              {"SelId", 1},
              {"LotNro", "L-1"},
              {"LotVto", "2027-01-31"},
              {"LotCos", "1.00"},
              {"LotSdo", 4}});
    Insertar(bd, "TblReportados",
             {{"PunId", punto},
              {"InsId", 1},
              {"InsCod", "X"},
              {"RdoNro", mes},
              {"RdoMes", nombre},
              {"RdoGes", gestion},
              {"RdoFch", "2026-07-02"}});
    if (mes % 3 != 0) {
        transaccion.Confirmar();
        return;
    }
    Insertar(bd, "TblSupervisiones",
             {{"SupId", id},
              {"PunId", punto},
              {"InsId", 1},
              {"InsCod", "X"},
              {"SupNro", mes / 3},
              {"SupTri", "Trimestre"},
              {"SupGes", gestion}});
    Insertar(bd, "TblSupervision", {{"SupId", id}, {"PtaCod", "Q1"}, {"RtaId", 1}, {"RtaSup", "Si"}});
    Insertar(bd, "TblMonitorear",
             {{"SupId", id}, {"SumCod", "A1"}, {"LotNro", "L-1"}, {"LotVto", "2027-01-31"}, {"LotCos", "1.00"}});
    transaccion.Confirmar();
}

bool EliminacionPrueba::AbrirEliminaciones(const char* codigo)
{
    if (!AbrirVentanaOpcion(codigo)) return false;
    eli = mdi->findChild<FrmAdmEli*>();
    return eli != nullptr;
}

void EliminacionPrueba::NuevoConClave()
{
    AlPedirClave clave(QStringLiteral("CLAVE1"));
    Clic(BotonEli("CmdNuevo"));
    QApplication::processEvents();
    EXPECT_TRUE(clave.Atendida());
}

Grilla* EliminacionPrueba::Lista() const { return eli->findChild<Grilla*>("VfxEli"); }

QPushButton* EliminacionPrueba::BotonEli(const char* nombre) const { return eli->findChild<QPushButton*>(nombre); }

void EliminacionPrueba::SuprimirFila(int fila, std::initializer_list<bool> respuestas)
{
    QApplication::setActiveWindow(mdi);
    BotonEli("CmdCancelar")->setFocus();
    Lista()->FijarFila(fila);
    Lista()->setFocus();
    QApplication::processEvents();
    servicios.Responder(respuestas);
    QTest::keyClick(Lista(), Qt::Key_Delete);
    QApplication::processEvents();
}

QString EliminacionPrueba::FilaVisible(int fila) const
{
    QStringList celdas;
    for (int columna = 0; columna < Lista()->Columnas(); ++columna)
        if (Lista()->AnchoColumna(columna) > 0) celdas << Lista()->Texto(fila, columna);
    return celdas.join('|');
}

QStringList EliminacionPrueba::Leer(std::string_view sql) const { return LeerFilas(Base(), sql); }

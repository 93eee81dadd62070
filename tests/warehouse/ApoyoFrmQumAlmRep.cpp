/*
 * Plays the user in the modal lists of saved reports and stores the reports that a viewer test
 * needs. AlAbrirLista queues an action, an event filter on the application hands it to the next
 * list shown, and ListasSinAbrir counts and drops what was left. That queue belongs to the whole
 * process, so leftovers from one test would reach the next. InformesGuardados writes supplies,
 * report headers and lines, each in its own transaction.
 */
#include "ApoyoFrmQumAlmRep.h"

#include "database/Filas.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/DatosIngreso.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>

namespace {

class GuionListas : public QObject {
public:
    std::deque<std::function<void(FrmOtrLisRsi*)>> acciones;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* lista = qobject_cast<FrmOtrLisRsi*>(objeto);
        // A list shown while the queue is empty is left to the test. Two queued actions serve the
        // first and the second list shown, in that order.
        if (evento->type() != QEvent::Show || !lista || acciones.empty()) return false;
        auto accion = acciones.front();
        acciones.pop_front();
        // The filter sees Show before the list itself does, so the action waits for the event
        // loop, which a modal list runs on its own. The QPointer becomes null if the list is
        // destroyed first; the action is then dropped, having already left the queue.
        QTimer::singleShot(0, this, [lista = QPointer<FrmOtrLisRsi>(lista), accion] {
            if (lista && lista->isVisible()) accion(lista);
        });
        return false;
    }
};

GuionListas& Guion()
{
    // Created on first use because the filter needs an existing qApp, and kept afterwards so that
    // it is installed once.
    static GuionListas* guion = [] {
        auto* nuevo = new GuionListas;
        qApp->installEventFilter(nuevo);
        return nuevo;
    }();
    return *guion;
}

}  // namespace

void AlAbrirLista(std::function<void(FrmOtrLisRsi*)> accion) { Guion().acciones.push_back(std::move(accion)); }

int ListasSinAbrir()
{
    const int pendientes = int(Guion().acciones.size());
    Guion().acciones.clear();
    return pendientes;
}

void AceptarFila(FrmOtrLisRsi* lista, int fila)
{
    auto* grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis"));
    QApplication::setActiveWindow(lista);
    grilla->setFocus();
    // Delivers the events queued by the activation and the focus change before the row is chosen.
    QApplication::processEvents();
    grilla->FijarFila(fila);
    QTest::mouseClick(lista->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
}

InformesGuardados::InformesGuardados()
{
    EscribirBase(bd(), "DELETE FROM TblFinanciamiento WHERE FinId > 0");
    EscribirBase(bd(),
                 "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), "
                 "(2, 'PROGRAMAS', 'P'), (3, 'VARIOS', 'V')");
    // LibroAlmacen loaded the names before this table was replaced, so they are loaded again.
    CargarNombresFuentes();
}

void InformesGuardados::Articulo(int selId, int clase, const QString& codigo, const QVariant& nombre,
                                 const QString& costo, int saldoMinimo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblSeleccion",
                 {{"SelId", selId},
                  {"SelTip", clase},
                  {"SelCod", codigo},
                  {"SelNom", nombre},
                  {"SelFof", "TAB"},
                  {"SelCon", "1 mg"},
                  {"SelCos", costo},
                  {"SelPor", 10},
                  {"SelSal", saldoMinimo},
                  {"SelDis", 0},
                  {"SelCla", 0},
                  {"SelAct", 1}});
    transaccion.Confirmar();
}

void InformesGuardados::Linea(int immaId, int selId, const std::array<int, 15>& c)
{
    Transaccion transaccion(bd());
    // The order must match the caller's array: c[0] goes to IMMASMS, c[4] to IMMARMP and c[14] to
    // IMMAANV.
    static const char* const kCampos[] = {"IMMASMS", "IMMASMP", "IMMASMV", "IMMARMS", "IMMARMP",
                                          "IMMARMV", "IMMACMS", "IMMACMP", "IMMACMV", "IMMAAPS",
                                          "IMMAAPP", "IMMAAPV", "IMMAANS", "IMMAANP", "IMMAANV"};
    ValoresFila fila = {{"IMMAId", immaId}, {"SelId", selId}};
    for (size_t i = 0; i < c.size(); ++i) fila.emplace_back(kCampos[i], c[i]);
    InsertarFila(bd(), "TblIMMA", fila);
    transaccion.Confirmar();
}

void InformesGuardados::LineaProgramaCompleta(int immapId, int selId, const std::array<int, 5>& c)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMAP",
                 {{"IMMAPId", immapId},
                  {"SelId", selId},
                  {"IMMAPSM", c[0]},
                  {"IMMAPRM", c[1]},
                  {"IMMAPCM", c[2]},
                  {"IMMAPAP", c[3]},
                  {"IMMAPAN", c[4]}});
    transaccion.Confirmar();
}

void InformesGuardados::Cabecera(int immaId, int mes, const QString& texto)
{
    Transaccion transaccion(bd());
    // GesId 2 is the 2026 row inserted by LibroAlmacen.
    InsertarFila(bd(), "TblIMMAs", {{"IMMAId", immaId}, {"IMMANro", mes}, {"IMMAMes", texto}, {"GesId", 2}});
    transaccion.Confirmar();
}

void InformesGuardados::CabeceraPrograma(int immapId, int mes, const QString& texto, int programa)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMAPs",
                 {{"IMMAPId", immapId}, {"PrgId", programa}, {"IMMAPNro", mes}, {"IMMAPMes", texto}, {"GesId", 2}});
    transaccion.Confirmar();
}

QStringList InformesGuardados::Columna(const Grilla* grilla, int columna)
{
    QStringList textos;
    // Row 0 is skipped, so a grid of 4 rows gives 3 texts.
    for (int fila = 1; fila < grilla->Filas(); ++fila) textos << grilla->Texto(fila, columna);
    return textos;
}

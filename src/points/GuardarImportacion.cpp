/*
 * Turns the working grids of an import into the point's definitive reports, all in one
 * transaction. GuardarImportacion first confirms that the point exists and the month is still
 * open, then runs the steps of Guardado, each of which takes new ids and writes headers before
 * lines. The steps work on a copy of the grids because several overwrite cell 0 with new ids.
 * Last, the pending tables are emptied and the stage is moved on, and the caller's grids are
 * replaced only after the commit.
 */
#include "points/GuardarImportacion.h"

#include "points/ComprobacionArchivo.h"
#include "points/ConsolidacionPendiente.h"
#include "points/EscritorTabla.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Etapas.h"
#include "shared/Servicios.h"
#include "shared/ValoresEtapa.h"

#include <algorithm>

namespace {

constexpr const char* kArchivoConsolidacion = "Archivo de Consolidación";

// The queries use COALESCE, so an empty table gives 0 and the first id is 1.
int MayorImportacion(BaseDatos& bd, std::string_view sql) { return bd.Valor(sql).toInt(); }

QString NumeroImportacion(int valor) { return QString::number(valor); }

// Holds references, so the database, the data and the grids must outlive it. It is filled by
// position, so the order of its members matters. Point, month, year and representative are kept as
// text because EscritorTabla takes only text cells.
struct Guardado {
    BaseDatos& bd;
    const DatosImportacion& d;
    TablasImportacion& t;
    QString punto, mes, gestion, representante;

    void Imm()
    {
        const QString id = NumeroImportacion(MayorImportacion(bd, "SELECT COALESCE(MAX(IMMId), 0) FROM TblIMMs") + 1);
        EscritorTabla(bd, "TblIMMs",
                      {"IMMId", "PunId", "IMMNro", "IMMMes", "IMMGes", "IMMReg", "IMMRep", "IMMCon", "IMMTip", "RepId"})
            .Agregar({id, punto, mes, d.mesTexto, gestion, d.registrados, d.reportados, d.consolidados,
                      QString::fromUtf8(kArchivoConsolidacion), representante});
        EscritorTabla lineas(bd, "TblIMM",
                             {"IMMId", "SelId", "IMMSMS", "IMMSMP", "IMMSMV", "IMMRMS", "IMMRMP", "IMMRMV", "IMMCMS",
                              "IMMCMP", "IMMCMV", "IMMAPS", "IMMAPP", "IMMAPV", "IMMANS", "IMMANP", "IMMANV"});
        // Rows without a positive class (cell 0) or supply id (cell 18) are skipped. Cells 2 to 16
        // line up with the fifteen quantity columns from IMMSMS to IMMANV.
        for (const QStringList& fila : t.imm)
            if (fila[0].toInt() > 0 && fila[18].toInt() > 0)
                lineas.Agregar(QStringList{id, fila[18]} + fila.mid(2, 15));
    }

    // Un encabezado por cada cambio de programa, en el orden de la grilla.
    void Programas()
    {
        int id = MayorImportacion(bd, "SELECT COALESCE(MAX(IMMPId), 0) FROM TblIMMPs");
        EscritorTabla encabezados(bd, "TblIMMPs",
                                  {"IMMPId", "PunId", "PrgId", "IMMPNro", "IMMPMes", "IMMPGes", "IMMPReg", "IMMPRep",
                                   "IMMPCon", "RepId"});
        bool primera = true;
        int programa = 0;
        for (QStringList& fila : t.imp) {
            // primera is needed because programa starts at 0, and a first row of program 0 would
            // otherwise get no header. With a highest id of 40 and rows of programs 2, 2 and 5,
            // headers 41 and 42 are created and the rows take 41, 41 and 42.
            if (primera || fila[1].toInt() != programa) {
                ++id;
                programa = fila[1].toInt();
                primera = false;
                encabezados.Agregar({NumeroImportacion(id), punto, NumeroImportacion(programa), mes, d.mesTexto,
                                     gestion, d.registrados, d.reportados, d.consolidados, representante});
            }
            // Replaces the supply code in cell 0 with the header id, which the line loop below
            // reads as IMMPId.
            fila[0] = NumeroImportacion(id);
        }
        EscritorTabla lineas(bd, "TblIMMP", {"IMMPId", "SelId", "IMMPSM", "IMMPRM", "IMMPCM", "IMMPAP", "IMMPAN"});
        for (const QStringList& fila : t.imp)
            if (fila[0].toInt() > 0 && fila[7].toInt() > 0)
                lineas.Agregar(QStringList{fila[0], fila[7]} + fila.mid(2, 5));
    }

    // Un encabezado por cada cambio de fuente o de programa: las atenciones de las fuentes
    // 1 y 3 llevan ambas el programa 0 y cada una tiene su RAA.
    void Atenciones()
    {
        int id = MayorImportacion(bd, "SELECT COALESCE(MAX(RAAId), 0) FROM TblRAAs");
        EscritorTabla encabezados(bd, "TblRAAs",
                                  {"RAAId", "PunId", "FinId", "PrgId", "RAANro", "RAAMes", "RAAGes", "RAAReg", "RAARep",
                                   "RAACon", "RAATip", "RepId"});
        const auto encabezado = [&](int fuente, int programa, const std::array<int, 3>& cuentas) {
            encabezados.Agregar({NumeroImportacion(++id), punto, NumeroImportacion(fuente), NumeroImportacion(programa),
                                 mes, d.mesTexto, gestion, NumeroImportacion(cuentas[0]), NumeroImportacion(cuentas[1]),
                                 NumeroImportacion(cuentas[2]), QString::fromUtf8(kArchivoConsolidacion),
                                 representante});
        };
        // With no attentions the month still gets one RAA header, for source 1 and program 0 with
        // counts 1, 1, 1 and no lines.
        if (t.raa.empty()) {
            encabezado(1, 0, {1, 1, 1});
            return;
        }
        bool primera = true;
        int fuente = 0, programa = 0;
        for (QStringList& fila : t.raa) {
            // Only neighbouring rows are compared, so the grid must arrive grouped by source and
            // program; a pair that reappears later would open a second header.
            if (primera || fila[1].toInt() != fuente || fila[2].toInt() != programa) {
                fuente = fila[1].toInt();
                programa = fila[2].toInt();
                primera = false;
                encabezado(fuente, programa, t.conteosRaa);
            }
            fila[0] = NumeroImportacion(id);
        }
        EscritorTabla lineas(bd, "TblRAA", {"RAAId", "PreId", "RAANro", "RAACos", "RAASum"});
        for (const QStringList& fila : t.raa)
            if (fila[0].toInt() > 0)
                lineas.Agregar({fila[0], fila[7], fila[3], fila[4], FormatoDecimal(ValorTexto(fila[5]), 2)});
    }

    void Lotes()
    {
        const QString id = NumeroImportacion(MayorImportacion(bd, "SELECT COALESCE(MAX(IfvId), 0) FROM TblIFVs") + 1);
        EscritorTabla(bd, "TblIFVs",
                      {"IfvId", "PunId", "IfvNro", "IfvMes", "IfvGes", "IfvReg", "IfvRep", "IfvCon", "RepId"})
            .Agregar({id, punto, mes, d.mesTexto, gestion, NumeroImportacion(t.conteosIfv[0]),
                      NumeroImportacion(t.conteosIfv[1]), NumeroImportacion(t.conteosIfv[2]), representante});
        EscritorTabla lineas(bd, "TblIFV",
                             {"IfvId", "SelId", "LotNro", "LotGen", "LotNac", "LotVto", "LotCos", "LotSdo"});
        // The header above is written even when there are no lots. Cell 0 holds the SelId and rows
        // without a positive one are left out; cell 1, the code, is not stored.
        for (const QStringList& fila : t.inv)
            if (fila[0].toInt() > 0) lineas.Agregar(QStringList{id, fila[0]} + fila.mid(2, 6));
    }

    void Reportados()
    {
        EscritorTabla reportados(bd, "TblReportados",
                                 {"PunId", "InsId", "InsCod", "RdoTip", "RdoNro", "RdoMes", "RdoGes", "RepId",
                                  "RdoFch"});
        for (const QStringList& fila : t.rdo) reportados.Agregar(QStringList{punto} + fila.mid(0, 8));
    }

    // Las supervisiones toman claves desde la mayor local más uno, con las distancias que
    // traían; sus respuestas y lotes las siguen.
    void Supervisiones()
    {
        // Answers and monitored lots hang from a supervision, so without any supervision those two
        // grids are not written either.
        if (t.sus.empty()) return;
        const int nueva = MayorImportacion(bd, "SELECT COALESCE(MAX(SupId), 0) FROM TblSupervisiones") + 1;
        // Desde la menor del archivo (la primera, como las lee la lectura): ninguna cae
        // sobre una clave local.
        int menor = t.sus.front()[0].toInt();
        for (const QStringList& fila : t.sus) menor = std::min(menor, fila[0].toInt());
        // If the highest local key is 120 and the file brings 7 and 9, nueva is 121 and the shift
        // is 114, giving 121 and 123.
        const int desplazamiento = nueva - menor;
        // The same shift is applied to cell 0 of the three grids, which keeps each answer and lot
        // tied to its supervision. Shifting only one of them would break the link.
        if (desplazamiento != 0)
            for (TablaTrabajo* tabla : {&t.sus, &t.sup, &t.mon})
                for (QStringList& fila : *tabla) fila[0] = NumeroImportacion(fila[0].toInt() + desplazamiento);
        EscritorTabla supervisiones(bd, "TblSupervisiones",
                                    {"SupId", "PunId", "InsId", "InsCod", "SupNro", "SupTri", "SupGes", "RepId"});
        for (const QStringList& fila : t.sus) supervisiones.Agregar(QStringList{fila[0], punto} + fila.mid(1, 6));
        EscritorTabla respuestas(bd, "TblSupervision", {"SupId", "PtaCod", "RtaId", "RtaSup"});
        for (const QStringList& fila : t.sup) respuestas.Agregar(fila.mid(0, 4));
        EscritorTabla monitoreo(bd, "TblMonitorear",
                                {"SupId", "SumCod", "LotNro", "LotVto", "LotCos", "LotSdo", "ConPro", "ConMes"});
        for (const QStringList& fila : t.mon) monitoreo.Agregar(fila.mid(0, 8));
    }
};

}  // namespace

// An empty result means saved; otherwise the text is the reason for the refusal, and both the
// database and tablas are left as they were.
QString GuardarImportacion(BaseDatos& local, const DatosImportacion& datos, const QString& nombrePunto,
                           TablasImportacion& tablas)
{
    ProgresoEnCurso progreso(QStringLiteral("Guardando..."), 8);
    Transaccion transaccion(local);
    GuardaEtapa etapa;
    // Se miran de nuevo dentro de la transacción: entre la lectura y el guardado pudo
    // borrarse el punto o consolidarse el mes.
    if (local.Valor("SELECT 1 FROM TblPuntos AS a WHERE a.PunId = ? LIMIT 1", {datos.puntoId}).isNull())
        return kPuntoPendienteNoExiste;
    const QString rechazo =
        RechazoMesImportacion(local, datos.puntoId, datos.mes, datos.gestion, nombrePunto, datos.mesTexto);
    if (!rechazo.isEmpty()) return rechazo;

    // Las grillas cambian sólo si todo se guarda.
    TablasImportacion guardadas = tablas;
    // g changes guardadas, not tablas. If a step throws, the caller keeps its original codes and
    // supervision keys and can start over from them.
    Guardado g{local,
               datos,
               guardadas,
               NumeroImportacion(datos.puntoId),
               NumeroImportacion(datos.mes),
               NumeroImportacion(datos.gestion),
               NumeroImportacion(tablas.representante)};
    g.Imm();
    progreso.Avanzar();
    g.Programas();
    progreso.Avanzar();
    g.Atenciones();
    progreso.Avanzar();
    g.Lotes();
    progreso.Avanzar();
    g.Reportados();
    progreso.Avanzar();
    g.Supervisiones();
    progreso.Avanzar();
    // Inside the same transaction as the reports, so the import cannot end up both saved and still
    // pending.
    VaciarTablasConsolidacion(local);
    progreso.Avanzar();
    // Stages 5 to 8 move to 9 and stage 13 moves to 14; any other stage is left alone.
    if (EtapaActual >= 5 && EtapaActual <= 8) RegistrarEtapa(9);
    if (EtapaActual == 13) RegistrarEtapa(14);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    // Confirmed only after the commit, so a failed commit does not leave the stage change
    // confirmed.
    etapa.Confirmar();
    progreso.Cerrar();
    tablas = std::move(guardadas);
    return QString();
}

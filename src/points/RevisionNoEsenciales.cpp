/*
 * Ties the non-essential supplies of an import, the rows of `imm`, to supplies in the local
 * selection table. RevisarNoEsenciales drives it: it shows the opening notice, makes one automatic
 * pass or repeated manual passes, then copies the ids to the lots and programme lines. Column 18
 * of an `imm` row is the shared state throughout, since zero there means pending and a SelId means
 * tied. Each manual tie is stored in its own transaction, while the automatic pass is stored whole
 * or not at all. The last two functions serve the consolidation window, searching the selection
 * and adding to it.
 */
#include "points/RevisionNoEsenciales.h"

#include "points/EscritorTabla.h"
#include "shared/Colacion.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Mensajes.h"
#include "shared/Selecciones.h"
#include "shared/Servicios.h"

#include <QHash>

namespace {

// Column 0 is the class and column 18 the SelId of the tie. An empty or non-numeric cell reads as
// 0 through toInt, so a row that was never tied and one reset to "0" are both pending.
bool Pendiente(const QStringList& fila) { return fila[0].toInt() > 3 && fila[18].toInt() == 0; }

// Una pasada sólo ofrece las clases 4 a 6: una fila de otra clase nunca se ata, y repetir
// pasadas por ella no terminaría.
bool QuedanPorAtar(const TablaTrabajo& imm)
{
    // The upper bound of 6 matters because the callers loop until this is false. A class 7 row
    // passes Pendiente, yet Palabras has no wording for it, so a pass would skip it and the loop
    // would not end.
    for (const QStringList& fila : imm) {
        const int clase = fila[0].toInt();
        if (clase >= 4 && clase <= 6 && fila[18].toInt() == 0) return true;
    }
    return false;
}

// Las palabras de cada clase en los avisos de una atadura repetida.
struct PalabrasClase {
    const char* apertura;
    const char* pregunta;
};
// Compares the class as text, so only "4", "5" and "6" get an entry. Null tells the manual pass to
// skip the row. The entries are static, so the returned pointer stays valid after the call.
const PalabrasClase* Palabras(const QString& clase)
{
    static const PalabrasClase medicamento{"El medicamento (", "¿Desea anular la consolidacion de este medicamento?"};
    static const PalabrasClase insumo{"El insumo (", "¿Desea anular la consolidacion de este insumo?"};
    static const PalabrasClase reactivo{"El reactivo (", "¿Desea anular la consolidacion de este reactivo?"};
    if (clase == QLatin1String("4")) return &medicamento;
    if (clase == QLatin1String("5")) return &insumo;
    if (clase == QLatin1String("6")) return &reactivo;
    return nullptr;
}

QString Terna(const RespuestaNoEsencial& r)
{
    return r.NombreSuministro + ", " + r.FormaSuministro + ", " + r.PuntosConsolidados;
}

// Guarda en la tabla pendiente, en su propia transacción, lo que hace el llamador.
void EnTransaccion(const std::function<void(BaseDatos&)>& escribir)
{
    // Confirmar is reached only if `escribir` returns normally, so an exception leaves this
    // function before anything is confirmed. Callers rely on that order and change the grid only
    // after this call has returned.
    AbrirBaseDatos();
    BaseDatos& local = ConexionActual();
    Transaccion transaccion(local);
    escribir(local);
    transaccion.Confirmar();
}

}  // namespace

bool RevisionAutomatica(int nivel, const QString& origen)
{
    // Levels 4 to 6 do not look at the origin at all; level 2 depends on it, and any other level
    // goes to the manual review.
    if (nivel >= 4 && nivel <= 6) return true;
    return nivel == 2 && origen == kSistemaQuma;
}

int ContarSuministrosImportados(const TablaTrabajo& imm, const QString& clave)
{
    // Each key maps to an inclusive range of classes. "SumNoe" is 4 to 6, so it equals the sum of
    // "MedNoe", "InsNoe" and "ReaNoe", whose ranges hold a single class.
    static const QHash<QString, std::pair<int, int>> kClaves = {
        {"SumEse", {1, 3}}, {"SumNoe", {4, 6}}, {"MedEse", {1, 1}}, {"MedNoe", {4, 4}},
        {"InsEse", {2, 2}}, {"InsNoe", {5, 5}}, {"ReaEse", {3, 3}}, {"ReaNoe", {6, 6}},
    };
    const auto rango = kClaves.find(clave);
    if (rango == kClaves.end()) return 0;
    int cantidad = 0;
    for (const QStringList& fila : imm) {
        const int clase = fila[0].toInt();
        if (clase >= rango->first && clase <= rango->second) ++cantidad;
    }
    return cantidad;
}

int ContarNoEsencialesPendientes(const TablaTrabajo& imm, int clase)
{
    int cantidad = 0;
    for (const QStringList& fila : imm)
        if (fila[0].toInt() == clase && fila[18].toInt() == 0) ++cantidad;
    return cantidad;
}

QString MensajeAperturaRevision(const TablaTrabajo& imm, bool automatica, bool reanudacion)
{
    QString cabeza;
    // Resumption is tested first, so a resumed import gets this heading even when its level is
    // automatic, in line with RevisarNoEsenciales, which then works by hand.
    if (reanudacion) cabeza = QStringLiteral("Suministros NO Esenciales que faltan consolidar:");
    else if (automatica)
        cabeza = QStringLiteral("Se consolidaran automáticamente los siguientes suministros NO Esenciales:");
    else cabeza = QStringLiteral("Suministros NO Esenciales a consolidar:");
    // The figures differ by mode: with ten class 4 rows of which seven are tied, a resumed review
    // announces 3 and a new one 10.
    const auto cantidad = [&](int clase, const char* clave) {
        return QString::number(reanudacion ? ContarNoEsencialesPendientes(imm, clase)
                                           : ContarSuministrosImportados(imm, QString::fromLatin1(clave)));
    };
    return cabeza + "\n\n(" + cantidad(4, "MedNoe") + ") Medicamentos NO Esenciales\n\n(" + cantidad(5, "InsNoe") +
           ") Insumos NO Esenciales\n\n(" + cantidad(6, "ReaNoe") + ") Reactivos NO Esenciales";
}

bool ConsolidarNoEsencialesManual(TablaTrabajo& imm, const QString& mesTexto, const ConsultarNoEsencial& consultar)
{
    const size_t filas = imm.size();
    for (size_t r = 0; r < filas; ++r) {
        // Rows tied in an earlier pass, or before the import was interrupted, are skipped here, so
        // repeating the pass asks only about what is left.
        if (!Pendiente(imm[r])) continue;
        const PalabrasClase* palabras = Palabras(imm[r][0]);
        if (!palabras) continue;
        ConsultaNoEsencial consulta;
        consulta.TipoNoEsencial = imm[r][0].toInt();
        consulta.NombreSuministro = imm[r][19];
        consulta.FormaSuministro = imm[r][20];
        consulta.PuntosConsolidados = imm[r][21];
        // Computed again for each row, because the ties made earlier in this same pass change the
        // pending count that the window shows.
        consulta.ObservacionAuxiliar = ResumenNoEsenciales(imm, consulta.TipoNoEsencial);
        consulta.mesTexto = mesTexto;
        const RespuestaNoEsencial respuesta = consultar(consulta);
        // Returning at once keeps the earlier ties, each of which has already been confirmed in
        // its own transaction.
        if (respuesta.ConsolidacionCancelada) return false;
        // Neither accepted nor cancelled means the window was closed without a choice. The row
        // stays pending and the next pass offers it again.
        if (!respuesta.ConsolidacionAceptada) {
            imm[r][18] = QStringLiteral("0");
            continue;
        }
        const int clase = consulta.TipoNoEsencial;
        const int id = respuesta.IdSeleccionado;
        // By hand, a local supply is tied to one imported supply at a time. A free one is written
        // to the database first and to the grid second, so a failed write leaves the row pending
        // in memory too.
        if (!SeleccionYaConsolidada(imm, clase, id)) {
            EnTransaccion([&](BaseDatos& local) { GuardarSeleccionConsolidacion(local, imm[r][1], id); });
            imm[r][18] = QString::number(id);
            continue;
        }
        // The chosen supply is already taken. Accepting annuls that consolidation but does not tie
        // the current row to it; the row is still pending and comes up again in the next pass,
        // when the supply can be chosen.
        if (Preguntar(QString::fromUtf8(palabras->apertura) + Terna(respuesta) +
                          ") ya fue consolidado anteriormente.\n\n" + QString::fromUtf8(palabras->pregunta),
                      QStringLiteral("Exc"))) {
            EnTransaccion([&](BaseDatos& local) { AnularConsolidacionNoEsencial(local, imm, clase, id); });
            MostrarInformacion("La consolidación de (" + Terna(respuesta) + ") se anuló correctamente.");
        } else {
            imm[r][18] = QStringLiteral("0");
        }
    }
    return true;
}

void ConsolidarFilasAutomatico(BaseDatos& local, TablaTrabajo& imm)
{
    // Las ataduras entran en la grilla sólo si toda la pasada quedó guardada.
    TablaTrabajo atadas = imm;
    // One transaction covers the whole loop. An exception at any row leaves before Confirmar and
    // before the move into `imm`, so the caller's grid still shows every row as it was.
    Transaccion transaccion(local);
    for (QStringList& fila : atadas) {
        const int clase = fila[0].toInt();
        if (clase < 4 || clase > 6 || fila[18].toInt() != 0) continue;
        // The three texts are cut with the limits of the selection columns before searching, so
        // the search uses the same text that AgregarSeleccion would store. Searching with the
        // uncut text could miss a row stored from an equally long name and add it twice.
        const QString nombre = Cortar("TblSeleccion", "SelNom", fila[19]);
        const QString forma = Cortar("TblSeleccion", "SelFof", fila[20]);
        const QString concentracion = Cortar("TblSeleccion", "SelCon", fila[21]);
        int id = 0;
        if (BuscarSeleccionNoEsencial(local, clase, nombre, forma, concentracion, id)) {
            // A null result means that no active row has this id: the supply exists but is out of
            // the list, so it is reactivated instead of being duplicated.
            if (local.Valor("SELECT 1 FROM TblSeleccion AS a WHERE a.SelId = ? AND a.SelAct = 1 LIMIT 1", {id})
                    .isNull())
                GuardarEstadoSeleccion(local, id, 1);
        } else {
            // El registro de no esenciales guarda el nombre en 80 caracteres.
            const QString nombreRegistro = nombre.left(80);
            QString codigo;
            // The supply is not in the selection but may be in the registry. If found there its
            // code is reused; otherwise a new code is registered first, because the selection row
            // needs it.
            if (!BuscarCodigoNoEsencial(local, clase, nombreRegistro, forma, concentracion, codigo)) {
                codigo = CodigoNuevoNoEsencial(local, clase);
                AgregarNoEsencial(local, clase, codigo, nombreRegistro, forma, concentracion);
            }
            // The next id is the highest plus one: 58 after 57, or 1 on an empty table thanks to
            // COALESCE. It is read again for each row because the insertions of this same loop
            // raise the maximum.
            id = local.Valor("SELECT COALESCE(MAX(SelId), 0) FROM TblSeleccion").toInt() + 1;
            AgregarSeleccion(local, id, clase, codigo, nombre, forma, concentracion);
        }
        GuardarSeleccionConsolidacion(local, fila[1], id);
        fila[18] = QString::number(id);
    }
    transaccion.Confirmar();
    imm = std::move(atadas);
}

void PropagarSeleccion(TablasImportacion& t)
{
    // Con códigos repetidos vale la última fila, como al recorrerlas en orden.
    QHash<QString, QString> porCodigo;
    // Maps the imported code in column 1 to the SelId in column 18, so that each lot and line is
    // resolved with one lookup instead of a walk through `imm`.
    porCodigo.reserve(qsizetype(t.imm.size()));
    for (const QStringList& fila : t.imm) porCodigo.insert(fila[1], fila[18]);
    for (QStringList& lote : t.inv) {
        const auto id = porCodigo.constFind(lote[1]);
        // A lot whose code is not in `imm` keeps the value it had. Essential rows are in the map
        // as well, so their SelId is copied in the same way.
        if (id != porCodigo.cend()) lote[0] = *id;
    }
    for (QStringList& linea : t.imp) {
        const auto id = porCodigo.constFind(linea[0]);
        if (id != porCodigo.cend()) linea[7] = *id;
    }
}

std::array<int, kIndicadoresImportacion> IndicadoresImportacion(const TablasImportacion& t)
{
    // The order is fixed by position: 0 to 7 follow `claves`, and 8 to 12 are filled below. Moving
    // a key moves its figure to another row of the indicator grid.
    std::array<int, kIndicadoresImportacion> cantidades{};
    const char* const claves[8] = {"SumEse", "SumNoe", "MedEse", "MedNoe", "InsEse", "InsNoe", "ReaEse", "ReaNoe"};
    for (int i = 0; i < 8; ++i)
        cantidades[size_t(i)] = ContarSuministrosImportados(t.imm, QString::fromLatin1(claves[i]));
    cantidades[8] = int(t.inv.size());
    cantidades[9] = ContarGruposColumna(t.imp, 1);
    // Un RAA por fuente y programa: cuenta los cambios del par, como los encabezados que se guardan.
    int grupos = 0;
    QString anterior;
    for (const QStringList& fila : t.raa) {
        // Going through toInt makes "01" and "1" the same source, and the slash keeps 1/12 apart
        // from 11/2. Only adjacent rows are compared, so the pairs 1/2, 1/2, 1/3, 1/2 count as 3
        // groups. The empty starting text matches no pair, so the first row always opens a group.
        const QString par = QString::number(fila[1].toInt()) + '/' + QString::number(fila[2].toInt());
        if (par != anterior) ++grupos;
        anterior = par;
    }
    cantidades[10] = grupos;
    cantidades[11] = int(t.sus.size());
    cantidades[12] = int(t.err.size());
    return cantidades;
}

bool RevisarNoEsenciales(TablasImportacion& t, bool automatica, bool reanudacion, const QString& mesTexto,
                         const ConsultarNoEsencial& consultar)
{
    MostrarInformacion(MensajeAperturaRevision(t.imm, automatica, reanudacion));
    // A resumed import is never finished automatically, whatever its level: the rows still pending
    // go to the user.
    if (automatica && !reanudacion) {
        if (QuedanPorAtar(t.imm)) {
            ProgresoEnCurso progreso(QStringLiteral("Consolidando..."), 1);
            AbrirBaseDatos();
            ConsolidarFilasAutomatico(ConexionActual(), t.imm);
            progreso.Cerrar();
            MostrarInformacion(QStringLiteral("La consolidación automática se realizo correctamente."));
        }
    } else {
        // Rows left without a choice are offered again until all are tied or the user cancels.
        // Cancelling returns before PropagarSeleccion, so the lots and lines receive no ids from
        // this run.
        while (QuedanPorAtar(t.imm))
            if (!ConsolidarNoEsencialesManual(t.imm, mesTexto, consultar)) return false;
    }
    ProgresoEnCurso progreso(QStringLiteral("Revisando..."), 1);
    PropagarSeleccion(t);
    progreso.Cerrar();
    return true;
}

TablaTrabajo BuscarNoEsencialesElegidos(BaseDatos& bd, int clase, BusquedaNoEsencial modo, const QString& codigo,
                                        const QString& nombre, const QString& forma, const QString& concentracion)
{
    // The SQL text and `valores` grow together, and each case must add its values in the order of
    // its question marks. The class comes first because its condition is in the common part.
    std::string sql =
        "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a "
        "WHERE a.SelAct = 1 AND a.SelTip = ?";
    QVariantList valores{clase};
    switch (modo) {
    case BusquedaNoEsencial::Codigo:
        sql += " AND a.SelCod LIKE ? ESCAPE '\\'";
        // The user's text is escaped before the wildcard is added, so a typed % or _ is searched
        // as that character and only the final % is a pattern. An empty text leaves just "%",
        // which filters nothing out.
        valores << EscaparLike(codigo) + '%';
        break;
    case BusquedaNoEsencial::Automatica:
        sql += " AND a.SelNom = ? AND a.SelFof = ? AND a.SelCon = ?";
        valores << nombre << forma << concentracion;
        break;
    case BusquedaNoEsencial::Nombre:
        sql += " AND a.SelNom LIKE ? ESCAPE '\\' AND a.SelFof LIKE ? ESCAPE '\\' AND a.SelCon LIKE ? ESCAPE '\\'";
        valores << EscaparLike(nombre) + '%' << EscaparLike(forma) + '%' << EscaparLike(concentracion) + '%';
        break;
    case BusquedaNoEsencial::Todos: break;
    }
    sql += " ORDER BY a.SelNom, a.SelFof, a.SelCon LIMIT 20";
    TablaTrabajo filas;
    // At most 20 rows arrive and nothing signals that there were more; the user has to narrow the
    // search to see the rest.
    Consulta consulta(bd, sql, valores);
    while (consulta.Siguiente())
        filas.push_back({QString::number(consulta.Entero(0)), consulta.Texto(1), consulta.Texto(2), consulta.Texto(3),
                         consulta.Texto(4)});
    return filas;
}

bool RegistrarNoEsencialReportado(int clase, const QString& nombre, const QString& forma, const QString& concentracion)
{
    const QString yaRegistrado =
        QStringLiteral("Este suministro ya fue registrado.\n¿Desea agregarlo a la lista de selección?");
    // Las búsquedas y las preguntas van antes de escribir: nada queda abierto mientras el
    // usuario responde.
    AbrirBaseDatos();
    int selId = 0;
    // The selection is checked before the registry, which separates three cases: already active
    // (warning, nothing written), present but inactive (reactivated), and absent (added below).
    if (BuscarSeleccionNoEsencial(ConexionActual(), clase, nombre, forma, concentracion, selId)) {
        if (!ConexionActual()
                 .Valor("SELECT 1 FROM TblSeleccion AS a WHERE a.SelId = ? AND a.SelAct = 1 LIMIT 1", {selId})
                 .isNull()) {
            MostrarAdvertencia(QStringLiteral("El suministro ya se encuentra en la lista de selección."));
            return false;
        }
        if (!Preguntar(yaRegistrado, QStringLiteral("Que"))) return false;
        EnTransaccion([&](BaseDatos& local) {
            GuardarEstadoSeleccion(local, selId, 1);
            GuardarUltimoIngreso();
        });
        MostrarInformacion(QStringLiteral("El suministro se seleccionó correctamente."));
        return true;
    }
    QString codigo;
    // When found, `codigo` is filled here and used inside the transaction later. The name is cut
    // to 80 characters as in the insertion, so a longer name finds the entry that was registered
    // from it.
    const bool enRegistro =
        BuscarCodigoNoEsencial(ConexionActual(), clase, nombre.left(80), forma, concentracion, codigo);
    if (enRegistro) {
        if (!Preguntar(yaRegistrado, QStringLiteral("Que"))) return false;
    } else if (!Preguntar("¿Desea registrar y seleccionar este suministro?\n\nNombre: " + nombre +
                              "\nFor/Pre: " + forma + "\nCon/Uni: " + concentracion,
                          QStringLiteral("Que"))) {
        return false;
    }
    // The new code and the new SelId are obtained inside the transaction, after the user has
    // answered, so they are not numbers computed before a question that may stay open for minutes.
    EnTransaccion([&](BaseDatos& local) {
        if (!enRegistro) {
            codigo = CodigoNuevoNoEsencial(local, clase);
            AgregarNoEsencial(local, clase, codigo, nombre.left(80), forma, concentracion);
        }
        const int nuevo = local.Valor("SELECT COALESCE(MAX(SelId), 0) FROM TblSeleccion").toInt() + 1;
        // The registry receives the name cut to 80 characters, while the selection is cut to its
        // own column limits, so the two copies of a long name can differ in length.
        AgregarSeleccion(local, nuevo, clase, codigo, Cortar("TblSeleccion", "SelNom", nombre),
                         Cortar("TblSeleccion", "SelFof", forma), Cortar("TblSeleccion", "SelCon", concentracion));
        GuardarUltimoIngreso();
    });
    MostrarInformacion(enRegistro ? QStringLiteral("El suministro se seleccionó correctamente.")
                                  : QStringLiteral("El suministro se registró y seleccionó correctamente."));
    return true;
}

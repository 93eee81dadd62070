/*
 * Describes the six classes of supplies in one table and uses it to build the catalogue and
 * selection queries and to add or remove a supply. A window finds its class by type or menu code,
 * and the class then supplies the table and field prefix for SentenciaCatalogo, while
 * SentenciaSeleccion needs only the type number. Both queries share the same search rules and
 * ordering, so the two sides stay comparable. Adding and removing run in a transaction that tests
 * its rule first, then changes the row, stamps the last use and confirms.
 */
#include "selection/Seleccion.h"

#include "shared/BaseDatos.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Saldos.h"
#include "shared/Selecciones.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresSaldo.h"

namespace {

// The values follow the field order of ClaseSeleccion, so a new field has to be placed in all six
// rows. An essential class and its non-essential pair share the prefix but not the table: types 1
// and 4 both use "Med", over TblMedicamentos and TblMedicamentosNoe.
const ClaseSeleccion kClases[] = {
    {1, "SelMedEse", "Selección > Medicamentos > Medicamentos Esenciales", "Imagenes/SelMedEse.jpg",
     "Seleccionar > Medicamentos Esenciales", "Imagenes/OtrSelMedEse.jpg", "TblMedicamentos", "Med", "Medicamento",
     true, "El Sistema QUMA no tiene la actualización de medicamentos esenciales.",
     "No hay medicamentos con esa búsqueda.", ContarMedicamentosEsenciales},
    {2, "SelInsEse", "Selección > Insumos > Insumos Esenciales", "Imagenes/SelInsEse.jpg",
     "Seleccionar > Insumos Esenciales", "Imagenes/OtrSelInsEse.jpg", "TblInsumos", "Ins", "Insumo", false,
     "El Sistema QUMA no tiene la actualización de insumos esenciales.", "No hay insumos con esa búsqueda.",
     ContarInsumosEsenciales},
    {3, "SelReaEse", "Selección > Reactivos > Reactivos Esenciales", "Imagenes/SelReaEse.jpg",
     "Seleccionar > Reactivos Esenciales", "Imagenes/OtrSelReaEse.jpg", "TblReactivos", "Rea", "Reactivo", false,
     "El Sistema QUMA no tiene la actualización de reactivos esenciales.", "No hay reactivos con esa búsqueda.",
     ContarReactivosEsenciales},
    {4, "SelMedNoe", "Selección > Medicamentos > Medicamentos NO Esenciales", "Imagenes/SelMedNoe.jpg",
     "Seleccionar > Medicamentos NO Esenciales", "Imagenes/OtrSelMedNoe.jpg", "TblMedicamentosNoe", "Med",
     "Medicamento", true,
     "No hay registros de medicamentos no esenciales.\n\nNOTA:\nPara registrar medicamentos no esenciales ir a: "
     "\nAdministración > Registros > Medicamentos NO Esenciales.",
     "No hay medicamentos con esa búsqueda.", ContarMedicamentosNoEsenciales},
    {5, "SelInsNoe", "Selección > Insumos > Insumos NO Esenciales", "Imagenes/SelInsNoe.jpg",
     "Seleccionar > Insumos NO Esenciales", "Imagenes/OtrSelInsNoe.jpg", "TblInsumosNoe", "Ins", "Insumo", false,
     "No hay registros de insumos no esenciales.\n\nNOTA:\nPara registrar insumos no esenciales ir a: "
     "\nAdministración > Registros > Insumos NO Esenciales.",
     "No hay insumos con esa búsqueda.", ContarInsumosNoEsenciales},
    {6, "SelReaNoe", "Selección > Reactivos > Reactivos NO Esenciales", "Imagenes/SelReaNoe.jpg",
     "Seleccionar > Reactivos NO Esenciales", "Imagenes/OtrSelReaNoe.jpg", "TblReactivosNoe", "Rea", "Reactivo", false,
     "No hay registros de reactivos no esenciales.\n\nNOTA:\nPara registrar reactivos no esenciales ir a: "
     "\nAdministración > Registros > Reactivos NO Esenciales.",
     "No hay reactivos con esa búsqueda.", ContarReactivosNoEsenciales},
};

// Has no SelTip condition on purpose: a code may be active only once across the six classes.
const char* const kActivoCualquierClase = "SELECT 1 FROM TblSeleccion AS a WHERE a.SelCod = ? AND a.SelAct = 1 LIMIT 1";
// Removed rows count as well, so the SelId of an inactive supply is not given to another one.
const char* const kSelIdMayor = "SELECT max(a.SelId) AS Id FROM TblSeleccion AS a";

// Las condiciones de las cajas sobre los cuatro campos de una lista (código, nombre, forma,
// concentración).
void AplicarBusqueda(ConstructorLista& lista, const BusquedaSuministro& busqueda, const std::array<QString, 4>& campos)
{
    // Only the plain load is capped; a search returns each row that matches.
    if (!busqueda.buscar) {
        lista.Primeros(kPrimerosSeleccion);
        return;
    }
    if (busqueda.porCodigo) {
        lista.Parecido(campos[0], PatronInicio(busqueda.codigo));
        return;
    }
    // campos[0] is the code, so the parts are shifted by one: partes[0] goes with the name,
    // partes[1] with the form and partes[2] with the concentration. All three conditions apply
    // together.
    for (size_t i = 0; i < busqueda.partes.size(); ++i) lista.Parecido(campos[i + 1], PatronInicio(busqueda.partes[i]));
}

// Name alone can repeat across presentations, so form and concentration break the ties.
std::vector<ClaveOrden> Orden(const std::array<QString, 4>& campos) { return {{campos[1]}, {campos[2]}, {campos[3]}}; }

}  // namespace

const ClaseSeleccion* ClasePorTipo(int tipo)
{
    // The pointer returned refers to the constant table, so it stays valid for the whole run and
    // the caller must not free it.
    for (const ClaseSeleccion& clase : kClases)
        if (clase.tipo == tipo) return &clase;
    return nullptr;
}

const ClaseSeleccion* ClasePorOpcion(const QString& opcion)
{
    for (const ClaseSeleccion& clase : kClases)
        if (opcion == QLatin1String(clase.opcion)) return &clase;
    return nullptr;
}

SentenciaLista SentenciaCatalogo(const ClaseSeleccion& clase, const BusquedaSuministro& busqueda)
{
    // The columns are put together from the prefix: for type 5, "a.Ins" gives a.InsCod, a.InsNom,
    // a.InsFof and a.InsCon, read from TblInsumosNoe AS a.
    const QString p = QStringLiteral("a.") + QLatin1String(clase.prefijo);
    const std::array<QString, 4> campos{p + "Cod", p + "Nom", p + "Fof", p + "Con"};
    ConstructorLista lista(QStringLiteral("%1 AS Cod, %2 AS Nom, %3 AS Fof, %4 AS Con")
                               .arg(campos[0], campos[1], campos[2], campos[3]),
                           QLatin1String(clase.tabla) + QStringLiteral(" AS a"));
    AplicarBusqueda(lista, busqueda, campos);
    lista.Ordenar(Orden(campos));
    return lista.Sentencia();
}

SentenciaLista SentenciaSeleccion(int tipo, const BusquedaSuministro& busqueda)
{
    const std::array<QString, 4> campos{"a.SelCod", "a.SelNom", "a.SelFof", "a.SelCon"};
    ConstructorLista lista(QStringLiteral("a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, "
                                          "a.SelCon AS Con"),
                           QStringLiteral("TblSeleccion AS a"));
    // SelTip is the class stored in the row, so a reactivated supply shows up under the class it
    // was first added to.
    lista.Donde(QStringLiteral("a.SelTip = ?"), {tipo}).Donde(QStringLiteral("a.SelAct = 1"));
    AplicarBusqueda(lista, busqueda, campos);
    lista.Ordenar(Orden(campos));
    return lista.Sentencia();
}

SuministroAgregado AgregarSuministroSeleccion(BaseDatos& bd, int clase, const SuministroCatalogo& suministro,
                                              bool pasoEtapa)
{
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    // Un código activo en cualquier clase ya está elegido: reactivarlo aquí lo dejaría en la
    // otra clase como si se hubiera agregado a ésta.
    if (bd.Valor(kActivoCualquierClase, {suministro.codigo}).isValid()) return {ResultadoAgregar::Repetido};

    SuministroAgregado agregado{ResultadoAgregar::Reactivado};
    // The active case has already returned, so this row is inactive. Only its state changes: clase
    // and the texts received are used just for a new row.
    if (const std::optional<int> existente = BuscarSeleccionCodigo(bd, suministro.codigo)) {
        agregado.selId = *existente;
        GuardarEstadoSeleccion(bd, agregado.selId, 1);
    } else {
        // La clave mayor se lee dentro de la transacción.
        agregado.resultado = ResultadoAgregar::Agregado;
        // On an empty table max is NULL and toInt gives 0, so numbering starts at 1; after 120
        // comes 121.
        agregado.selId = bd.Valor(kSelIdMayor).toInt() + 1;
        AgregarSeleccion(bd, agregado.selId, clase, suministro.codigo, suministro.nombre, suministro.forma,
                         suministro.concentracion);
    }
    // The caller decides through pasoEtapa whether this pick may advance the stage, and even then
    // only stage 5 changes.
    if (pasoEtapa && EtapaActual == 5) RegistrarEtapa(6);
    GuardarUltimoIngreso();
    // The stage is confirmed last, so a failed commit still leaves its guard able to restore the
    // value in memory.
    transaccion.Confirmar();
    etapa.Confirmar();
    return agregado;
}

ResultadoQuitar QuitarSuministroSeleccion(BaseDatos& bd, int selId)
{
    Transaccion transaccion(bd);
    // The call has to come first, because UltimoSaldo is a shared value that is read for this
    // supply only after it. If the call returns false the balance is not looked at and the removal
    // goes on, as it does with a balance of 0.
    if (UltimoSaldoMovimiento(bd, selId) && UltimoSaldo > 0) return ResultadoQuitar::ConSaldo;
    GuardarEstadoSeleccion(bd, selId, 0);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return ResultadoQuitar::Quitado;
}

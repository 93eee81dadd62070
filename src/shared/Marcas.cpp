#include "shared/Marcas.h"

namespace {

struct SentenciasMarca {
    const char* tipo;
    const char* limpiar;
    const char* clasificacion;
    const char* monitoreo;
};

// La "primera fila" de un código es la más antigua (rowid menor), como la recorría el
// programa de siempre.
const SentenciasMarca kMarcas[] = {
    {"SUM", "UPDATE TblSeleccion SET SelCla = 0 WHERE SelCla = 1",
     "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId IN (SELECT a.SelId FROM TblClasificacion AS a WHERE a.ClaId = ?)",
     "UPDATE TblSeleccion SET SelCla = 1 WHERE rowid IN (SELECT min(b.rowid) FROM TblSeleccion AS b "
     "WHERE b.SelCod IN (SELECT a.MonCod FROM TblMonitoreo AS a WHERE a.MonId = ?) GROUP BY b.SelCod)"},
    {"PRE", "UPDATE TblPrestacion SET PreCla = 0 WHERE PreCla = 1",
     "UPDATE TblPrestacion SET PreCla = 1 WHERE PreId IN (SELECT a.PreId FROM TblClasificacion AS a WHERE a.ClaId = ?)",
     "UPDATE TblPrestacion SET PreCla = 1 WHERE rowid IN (SELECT min(b.rowid) FROM TblPrestacion AS b "
     "WHERE b.PreCod IN (SELECT a.MonCod FROM TblMonitoreo AS a WHERE a.MonId = ?) GROUP BY b.PreCod)"},
    {"EST", "UPDATE TblEstablecimientos SET EstCla = 0 WHERE EstCla = 1",
     "UPDATE TblEstablecimientos SET EstCla = 1 "
     "WHERE EstCod IN (SELECT a.EstCod FROM TblClasificacion AS a WHERE a.ClaId = ?)",
     // Un grupo de establecimientos nombra sus miembros por código.
     "UPDATE TblEstablecimientos SET EstCla = 1 "
     "WHERE EstCod IN (SELECT a.MonCod FROM TblMonitoreo AS a WHERE a.MonId = ?)"},
};

const SentenciasMarca* Marca(const QString& tipo)
{
    for (const SentenciasMarca& marca : kMarcas)
        if (tipo == QLatin1String(marca.tipo)) return &marca;
    return nullptr;
}

}  // namespace

void LimpiarClasificaciones(BaseDatos& bd, const QString& tipo)
{
    const SentenciasMarca* marca = Marca(tipo);
    if (!marca) return;
    // Las ventanas la corren sin un guardado abierto: como todo guardado, comprueba la etapa.
    Transaccion transaccion(bd);
    bd.Ejecutar(marca->limpiar);
    transaccion.Confirmar();
}

void MarcarClasificacion(BaseDatos& bd, int claId, const QString& tipo)
{
    if (const SentenciasMarca* marca = Marca(tipo)) bd.Ejecutar(marca->clasificacion, {claId});
}

void MarcarMonitoreo(BaseDatos& bd, int monId, const QString& tipo)
{
    const SentenciasMarca* marca = Marca(tipo);
    if (marca) bd.Ejecutar(marca->monitoreo, {monId});
}

void MarcarGrupoSeleccion(BaseDatos& bd, const QString& tipo, int dato, ElementoMarca elemento)
{
    if (dato == 0 || elemento == ElementoMarca::Ninguno) return;
    // Limpiar y marcar van juntos: una falla a medias no deja la lista sin marcas.
    Transaccion transaccion(bd);
    LimpiarClasificaciones(bd, tipo);
    if (elemento == ElementoMarca::Clasificacion) MarcarClasificacion(bd, dato, tipo);
    else MarcarMonitoreo(bd, dato, tipo);
    transaccion.Confirmar();
}

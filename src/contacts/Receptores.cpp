#include "contacts/Receptores.h"

#include "shared/Consultas.h"
#include "shared/ReceptorReceptor.h"

const TablaContacto kTablaReceptores = {"TblReceptores", "Rec", "Receptor", false};

namespace {

// Qué lista cada código y qué entrega, en el orden en que se comparan.
struct CodigoLista {
    const char* codigo;
    const char* condicion;
    bool soloId;  // entrega sólo el RecId
};

const CodigoLista kCodigos[] = {
    {"AlmNeg", "a.RecAct = 1", false},
    {"AdmModRec", "a.RecId > 0", true},
};

const CodigoLista* BuscarCodigo(const QString& codigo)
{
    for (const CodigoLista& fila : kCodigos)
        if (codigo == QLatin1String(fila.codigo)) return &fila;
    return nullptr;
}

}  // namespace

SentenciaLista SentenciaListaReceptores(const QString& codigo, const BusquedaContacto& busqueda)
{
    ConstructorLista lista = ListaContactos(kTablaReceptores, busqueda);
    if (const CodigoLista* fila = BuscarCodigo(codigo)) lista.Donde(QLatin1String(fila->condicion));
    lista.Ordenar({{QStringLiteral("a.RecNom")}});
    lista.Primeros(kFilasListaContactos);
    return lista.Sentencia();
}

SentenciaLista SentenciaReceptorGuardado(int id) { return SentenciaContactoGuardado(kTablaReceptores, id); }

bool EntregarReceptor(const QString& codigo, const ContactoElegido& receptor)
{
    const CodigoLista* fila = BuscarCodigo(codigo);
    ReceptorReceptor* destino = fila ? ReceptoresReceptor::Buscar(codigo) : nullptr;
    if (!destino) return false;
    if (fila->soloId) destino->CargarReceptor(receptor.id);
    else destino->CargarReceptor(receptor.id, receptor.nombre, receptor.estado);
    return true;
}

std::optional<DatosContacto> LeerReceptor(int id) { return LeerContacto(kTablaReceptores, id); }

bool ExisteNombreReceptor(const QString& nombre) { return ExisteNombreContacto(kTablaReceptores, nombre); }

QStringList ListarReceptoresSimilares(const QString& nombre) { return ListarContactosSimilares(kTablaReceptores, nombre); }

int SiguienteReceptor()
{
    return ConsultarId("SELECT a.RecId AS Id FROM TblReceptores AS a ORDER BY 1 DESC LIMIT 1") + 1;
}

int GuardarReceptor(const DatosContacto& datos) { return GuardarContacto(kTablaReceptores, datos, SiguienteReceptor); }

void ModificarReceptor(int id, const DatosContacto& datos) { ModificarContacto(kTablaReceptores, id, datos); }

void InactivarReceptor(int id) { InactivarContacto(kTablaReceptores, id); }

#include "export/DisenosExportacion.h"

#include "shared/ValoresCompartidos.h"

#include <map>

// Las cabeceras de los reportes que se imprimen desde una consulta (ExportarReporte).
// Cada ventana de reportes agrega aquí sus claves, con sus celdas en el orden en que se
// escriben; una clave que no está no escribe ninguna celda.
namespace {

// Las listas de "Administración": la institución y quien imprime (debajo de los datos), y
// las referencias sólo con quien imprime.
void ListasAdministracion(std::map<QString, DisenoCabecera>& t)
{
    const auto lista = [](const char* departamento, const char* red, const char* municipio, const char* institucion,
                          const char* responsable, const char* usuario) {
        DisenoCabecera cabecera = BloqueInstitucion(departamento, red, municipio, institucion, responsable);
        cabecera.push_back(Escribir(usuario, Valor(NombreDispensador)));
        return cabecera;
    };
    t["AdmRep"] = lista("B5", "D5", "B6", "D6", "B7", "B15");
    t["AdmRepMod"] = lista("B5", "F5", "B6", "F6", "B7", "B15");
    t["AdmRepGes"] = lista("F5", "O5", "F6", "O6", "F7", "D15");
    // Un control de saldos: el municipio en la fila 5 y la red en la 6.
    t["AdmRepSal"] = {Escribir("I3", Parametro(0)),           Escribir("B5", Valor(DepartamentoInstitucion)),
                      Escribir("F5", Valor(MunicipioInstitucion)), Escribir("B6", Valor(RedInstitucion)),
                      Escribir("F6", Institucion()),            Escribir("B7", Parametro(1)),
                      Escribir("F7", Parametro(2)),             Escribir("B8", Parametro(5)),
                      Escribir("F8", Parametro(3)),             Escribir("B9", Parametro(6)),
                      Escribir("F9", Parametro(7)),             Escribir("B15", Parametro(8)),
                      Escribir("B17", Valor(NombreDispensador))};
    t["AdmRef"] = {Escribir("B9", Valor(NombreDispensador))};
}

std::map<QString, DisenoCabecera> TablaReporte()
{
    std::map<QString, DisenoCabecera> t;
    ListasAdministracion(t);
    return t;
}

}  // namespace

const DisenoCabecera* BuscarDisenoReporte(const QString& clave)
{
    static const std::map<QString, DisenoCabecera> tabla = TablaReporte();
    const auto it = tabla.find(clave);
    return it == tabla.end() ? nullptr : &it->second;
}

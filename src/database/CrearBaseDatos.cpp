#include "database/CrearBaseDatos.h"

#include "database/ArchivosBaseDatos.h"
#include "database/Esquema.h"
#include "database/Filas.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Configuracion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"

#include <QDate>
#include <QDateTime>

namespace {

// Texto obligatorio sin valor todavía: el sistema escribe "0".
const QString kSinValor = QStringLiteral("0");
// Fecha de un lote que no es lote: 01/01/1900 es "sin fecha" en todo el sistema.
const QDate kSinFecha(1900, 1, 1);

void AgregarAdministracion(BaseDatos& bd)
{
    const QDateTime ahora = Ahora();
    InsertarFila(bd, "TblAdministrativos",
                 {{"AdmCod", kSinValor},
                  {"AdmTip", 0},
                  {"AdmPai", "BOLIVIA"},
                  {"DepCod", kSinValor},
                  {"AdmRed", kSinValor},
                  {"AdmMun", kSinValor},
                  {"AdmCla", kSinValor},
                  {"AdmIns", kSinValor},
                  {"AdmDir", kSinValor},
                  {"AdmTel", kSinValor},
                  {"AdmNiv", 0},
                  {"AdmMax", "4.5"},
                  {"AdmMin", "1.5"},
                  {"AdmUlt", ahora.date()},
                  {"AdmHra", HoraTexto(ahora.time())},
                  {"AdmCpu", kSinValor},
                  {"AdmRam", kSinValor},
                  {"AdmWin", kSinValor},
                  {"AdmCt1", 1},
                  {"AdmCt2", 1},
                  {"AdmCt3", 1},
                  {"AdmCt4", 1},
                  {"AdmCt5", 1},
                  {"AdmVer", kVersionEsquema},
                  {"AdmVSi", kSinValor},
                  {"ResId", 0}});
    // El responsable 0 es el de la institución hasta el primer registro de sus datos
    // administrativos: sin nombres, así nadie lo muestra como una persona.
    InsertarFila(bd, "TblResponsables",
                 {{"ResId", 0},
                  {"ResNom", ""},
                  {"ResApe", ""},
                  {"ResApm", ""},
                  {"ResIde", kSinValor},
                  {"DepCod", kSinValor},
                  {"PrfId", 0},
                  {"CarId", 0},
                  {"ResCel", kSinValor},
                  {"ResCor", kSinValor}});
    InsertarFila(bd, "TblRestriccion", {{"RstId", 0}, {"RstCod", 0}, {"RstFch", ahora}});
    // La persona 0 es la de la cuenta del primer ingreso y la que falta en un documento.
    InsertarFila(bd, "TblDispensadores",
                 {{"DsrId", 0},
                  {"DsrNom", "Sin"},
                  {"DsrApe", "Dispensador"},
                  {"DsrApm", "Definido"},
                  {"DsrIde", kSinValor},
                  {"DepCod", kSinValor},
                  {"PrfId", 0},
                  {"CarId", 0},
                  {"DsrCel", kSinValor},
                  {"DsrCor", kSinValor},
                  {"DsrSts", 1},
                  {"DsrAct", 1}});
    InsertarFila(bd, "TblUsuarios",
                 {{"UsuId", 0},
                  {"UsuNom", Configuracion::UsuarioInicial()},
                  {"UsuPsw", ResumenClave(Configuracion::ClaveInicial())},
                  {"UsuBus", 1},
                  {"DsrId", 0},
                  {"UsuVe1", kSinValor},
                  {"UsuVe2", kSinValor},
                  {"UsuVe3", kSinValor},
                  {"UsuVe4", kSinValor},
                  {"UsuVe5", kSinValor},
                  {"UsuVe6", kSinValor},
                  {"UsuVto", 1},
                  {"UsuDis", 1},
                  {"UsuSdo", 1},
                  {"UsuCos", 1},
                  {"UsuFch", ahora.date()},
                  {"UsuAct", 1}});
}

// Las filas de clave 0: el almacén propio y los "ninguno" de cada registro.
void AgregarFilasCero(BaseDatos& bd)
{
    InsertarFila(bd, "TblPuntos",
                 {{"PunId", 0},
                  {"PunTip", 0},
                  {"PunCod", kSinValor},
                  {"PunNom", kSinValor},
                  {"PunMax", "4.5"},
                  {"PunMin", "1.5"},
                  {"PunCla", kSinValor},
                  {"PunNiv", kSinValor},
                  {"PunTno", kSinValor},
                  {"PunEnv", kSinValor},
                  {"PunSts", 0},
                  {"PunAct", 1}});
    InsertarFila(bd, "TblRepresentantes",
                 {{"RepId", 0},
                  {"RepNom", "Sin"},
                  {"RepApe", "Representante"},
                  {"RepApm", "Definido"},
                  {"RepIde", kSinValor},
                  {"DepCod", kSinValor},
                  {"PrfId", 0},
                  {"CarId", 0},
                  {"RepCel", kSinValor},
                  {"RepCor", kSinValor},
                  {"RepSts", 1},
                  {"RepAct", 1}});
    InsertarFila(bd, "TblProveedores",
                 {{"ProId", 0},
                  {"ProNom", "Sin Proveedor"},
                  {"ProDir", kSinValor},
                  {"ProTel", kSinValor},
                  {"ProFax", kSinValor},
                  {"ProCor", kSinValor},
                  {"ProSts", 1},
                  {"ProAct", 1},
                  {"ProTip", 0}});
    InsertarFila(bd, "TblReceptores",
                 {{"RecId", 0},
                  {"RecNom", "Sin Receptor"},
                  {"RecDir", kSinValor},
                  {"RecTel", kSinValor},
                  {"RecFax", kSinValor},
                  {"RecCor", kSinValor},
                  {"RecSts", 1},
                  {"RecAct", 1}});
    // El suministro 0 es el único "ninguno" inactivo: así no entra en las listas.
    InsertarFila(bd, "TblSeleccion",
                 {{"SelId", 0},
                  {"SelTip", 0},
                  {"SelCod", kSinValor},
                  {"SelNom", "Sin"},
                  {"SelFof", "Suministro"},
                  {"SelCon", "Definido"},
                  {"SelCos", kSinValor},
                  {"SelPor", 0},
                  {"SelSal", 0},
                  {"SelDis", 0},
                  {"SelCla", 0},
                  {"SelAct", 0}});
    InsertarFila(bd, "TblPrestacion",
                 {{"PreId", 0},
                  {"PreCod", kSinValor},
                  {"PreNom", "Sin Prestación"},
                  {"FinId", 0},
                  {"PrgId", 0},
                  {"PreCla", 0},
                  {"PreAct", 1}});
    // Las filas sin programa llevan el programa 0 y las listas se unen con él; la
    // actualización de parámetros nunca lo trae.
    InsertarFila(bd, "TblProgramas",
                 {{"PrgId", 0}, {"PrgNom", "Sin Programa"}, {"PrgSgs", ""}, {"PrgTip", 0}, {"PrgAct", 0}});
    // Un documento sin observación guarda ObsId 0 y las listas se unen con ella.
    InsertarFila(bd, "TblObservaciones", {{"ObsId", 0}, {"ObsTxt", kSinValor}});
    // Los encabezados 0 sobreviven a la apertura de una gestión.
    InsertarFila(bd, "TblEntradas", {{"EntId", 0}, {"ProId", 0}, {"RepId", 0}, {"EntDoc", kSinValor}, {"ObsId", 0}});
    InsertarFila(bd, "TblPositivos", {{"PosId", 0}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", kSinValor}, {"ObsId", 0}});
    InsertarFila(bd, "TblNegativos", {{"NegId", 0}, {"RecId", 0}, {"RepId", 0}, {"ObsId", 0}});
    InsertarFila(bd, "TblSalidas", {{"SalId", 0}, {"PunId", 0}, {"RepId", 0}, {"ObsId", 0}});
    InsertarFila(bd, "TblLotes",
                 {{"LotId", 0},
                  {"LotNro", kSinValor},
                  {"LotVto", kSinFecha},
                  {"LotCos", kSinValor},
                  {"LotAct", 0},
                  {"LotGen", 0},
                  {"LotNac", 0}});
}

void AgregarCatalogosIniciales(BaseDatos& bd)
{
    InsertarFila(bd, "TblNiveles", {{"NivCod", 0}, {"NivNom", "Sin Nivel"}, {"NivSgs", "SN"}});
    InsertarFila(bd, "TblProfesiones", {{"PrfId", 0}, {"PrfNom", "OTRO"}});
    // Los tipos que el programa escribe por sí mismo, antes de cualquier actualización:
    // entrada, inventario inicial, distribución (la actualización nunca agrega tipos de
    // distribución) y los dos ajustes de la corrección de lotes negativos. La
    // actualización de parámetros pone sus textos oficiales.
    struct Tipo {
        int id;
        const char* tipo;
        const char* sigla;
        int clase;
        const char* nombreClase;
        int grupo;
        const char* nombreGrupo;
    };
    static const Tipo kTipos[] = {
        {10, "Entrada", "ENT", 1, "Entrada", 1, "Entradas"},
        {20, "Inventario Físico Inicial", "IFI", 2, "Ajuste Positivo", 1, "Entradas"},
        {28, "Corrección de Lotes", "COR", 2, "Ajuste Positivo", 1, "Entradas"},
        {30, "Distribución", "DIS", 3, "Distribución", 2, "Salidas"},
        {44, "Corrección de Lotes", "COR", 4, "Ajuste Negativo", 2, "Salidas"},
    };
    for (const Tipo& t : kTipos)
        InsertarFila(bd, "TblMovimientos",
                     {{"MvsId", t.id},
                      {"MvsTip", t.tipo},
                      {"MvsSgs", t.sigla},
                      {"ClaNro", t.clase},
                      {"MvsCla", t.nombreClase},
                      {"NomNro", t.grupo},
                      {"MvsNom", t.nombreGrupo}});
}

}  // namespace

void CrearBaseDatos(const QString& ruta)
{
    CrearArchivoCompleto(ruta, EsquemaVersion12(), [](BaseDatos& bd) {
        AgregarAdministracion(bd);
        AgregarFilasCero(bd);
        AgregarCatalogosIniciales(bd);
    });
}

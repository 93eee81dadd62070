/*
 * Decides what can be chosen for an information point at each consolidation level, builds the list
 * and search statements, and stores new points. The level picks an OpcionesPunto; the level and
 * the chosen class then pick the reference table where the code is suggested and checked. The
 * statement builders run nothing: they return SQL with its bound values. RegistrarPunto writes
 * without checking the code, so ExisteCodigoPunto and ExisteCodigoReferencia are for the caller to
 * use beforehand.
 */
#include "setup/Puntos.h"

#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"

namespace {

// These lists must stay above kOpciones, which copies them while it is being built: objects in one
// source file are initialized in the order they are written.
const QStringList kClasesEstablecimiento = {"P.S.",  "C.S.", "H.B.", "H.G.", "I.E.", "CDVIR",
                                            "CRVIR", "POL",  "INS",  "CLI",  "B.M."};
// PuntoNuevo carries the type as text and TipoPunto compares it exactly, so a type worded
// differently here and in kTipos would be stored with PunTip 0.
const QStringList kTiposEstablecimiento = {"Establecimiento de Salud", "Brigada de Salud", "Laboratorio"};
const QStringList kTresNiveles = {"Primer Nivel", "Segundo Nivel", "Tercer Nivel"};
// The administrative report counts points by these same two texts. A change of wording here has to
// be made there too, and points already stored keep the old one.
const QStringList kDosEnvios = {"Archivo de Consolidación", "Registro Manual"};
const QStringList kSinNivel = {"Sin Nivel"};
const QStringList kSoloArchivo = {"Archivo de Consolidación"};

// Los niveles 1 a 6: CRU, MUU, MUR, CRR, SEDES, SNS.
const OpcionesPunto kOpciones[] = {
    {kClasesEstablecimiento + QStringList{"LAB"}, kTiposEstablecimiento, kTresNiveles, kDosEnvios, "4.5", "1.5"},
    {QStringList{"CRU"} + kClasesEstablecimiento, QStringList{"Red de Salud Urbana"} + kTiposEstablecimiento,
     kTresNiveles + kSinNivel, kDosEnvios, "4.5", "1.5"},
    {kClasesEstablecimiento + QStringList{"LAB"}, kTiposEstablecimiento, kTresNiveles, kDosEnvios, "4.5", "1.5"},
    {{"MUU", "MUR"}, {"Municipio Urbano", "Municipio Rural"}, kSinNivel, kSoloArchivo, "6", "2"},
    {{"MUU", "CRR"}, {"Municipio Urbano", "Red de Salud Rural"}, kSinNivel, kSoloArchivo, "9", "3"},
    {{"SEDES"}, {"Departamento"}, kSinNivel, kSoloArchivo, "12", "4"},
};

// The suggestion wraps the name in ifnull because joining a null with || gives null, and the code
// would be lost with the name.
const TablaCodigo kEstablecimientos{"TblEstablecimientos", "EstCod",
                                    "SELECT a.EstCod AS Cod FROM TblEstablecimientos AS a WHERE a.EstCod = ? LIMIT 1",
                                    "SELECT 'Código: ' || a.EstCod || ',  Nombre: ' || ifnull(a.EstNom, '') AS Sug "
                                    "FROM TblEstablecimientos AS a WHERE a.EstCod >= ? AND a.EstCod < ? LIMIT ?"};
const TablaCodigo kRedes{"TblRedes", "RedCod", "SELECT a.RedCod AS Cod FROM TblRedes AS a WHERE a.RedCod = ? LIMIT 1",
                         "SELECT 'Código: ' || a.RedCod || ',  Nombre: ' || ifnull(a.RedNom, '') AS Sug "
                         "FROM TblRedes AS a WHERE a.RedCod >= ? AND a.RedCod < ? LIMIT ?"};
const TablaCodigo kMunicipios{"TblMunicipios", "MunCod",
                              "SELECT a.MunCod AS Cod FROM TblMunicipios AS a WHERE a.MunCod = ? LIMIT 1",
                              "SELECT 'Código: ' || a.MunCod || ',  Nombre: ' || ifnull(a.MunNom, '') AS Sug "
                              "FROM TblMunicipios AS a WHERE a.MunCod >= ? AND a.MunCod < ? LIMIT ?"};
const TablaCodigo kDepartamentos{"TblDepartamentos", "DepCod",
                                 "SELECT a.DepCod AS Cod FROM TblDepartamentos AS a WHERE a.DepCod = ? LIMIT 1",
                                 "SELECT 'Código: ' || a.DepCod || ',  Nombre: ' || ifnull(a.DepNom, '') AS Sug "
                                 "FROM TblDepartamentos AS a WHERE a.DepCod >= ? AND a.DepCod < ? LIMIT ?"};

// Las nueve columnas de la lista; el nombre se arma como en todas las listas de puntos.
constexpr const char* kColumnas =
    "SELECT a.PunId AS Id, a.PunCod AS Cod, ifnull(a.PunCla, '') || ' ' || ifnull(a.PunNom, '') AS Nom, "
    "a.PunTno AS Tno, a.PunNiv AS Niv, a.PunEnv AS Env, a.PunMax AS NMa, a.PunMin AS NMi, a.PunAct AS Act "
    "FROM TblPuntos AS a ";

}  // namespace

const OpcionesPunto* OpcionesPuntoNivel(int nivel)
{
    // The check comes before the subtraction is used as an index; level 6 reads entry 5.
    if (nivel < 1 || nivel > 6) return nullptr;
    return &kOpciones[nivel - 1];
}

// The class matters only at levels 2 and 5, where two kinds of point can be chosen: at level 2
// "CRU" is looked up in the networks and other classes in the establishments; at level 5 "MUU"
// goes to the municipalities and other classes to the networks.
std::optional<TablaCodigo> TablaCodigoPunto(int nivel, const QString& clase)
{
    switch (nivel) {
    case 1:
    case 3: return kEstablecimientos;
    case 2: return clase == QLatin1String("CRU") ? kRedes : kEstablecimientos;
    case 4: return kMunicipios;
    case 5: return clase == QLatin1String("MUU") ? kMunicipios : kRedes;
    case 6: return kDepartamentos;
    default: return std::nullopt;
    }
}

int TipoPunto(const QString& tipo)
{
    static const QStringList kTipos = {"Red de Salud Urbana", "Municipio Urbano", "Municipio Rural",
                                       "Red de Salud Rural", "Departamento"};
    // indexOf gives -1 for a text outside the list, which the + 1 turns into 0. "Municipio Rural"
    // is at position 2 and gives 3. The position is stored as PunTip, so reordering the list would
    // change the meaning of saved rows.
    return int(kTipos.indexOf(tipo)) + 1;
}

const QStringList& TitulosPuntos()
{
    // The titles, the widths and the columns of kColumnas go by position and change together;
    // kColumnasPuntos and kColumnaActivo depend on the same order.
    static const QStringList titulos = {"Nº",   "Código", "Nombre", "Tipo", "Nivel de Atención", "Envío de Información",
                                        "Máx.", "Mín.",   "A"};
    return titulos;
}

const QList<int>& AnchosPuntos()
{
    static const QList<int> anchos = {400, 880, 6720, 1950, 1480, 1950, 520, 520, 320};
    return anchos;
}

SentenciaPuntos ListaPuntos()
{
    return {std::string(kColumnas) + "WHERE a.PunId > 0 ORDER BY a.PunEnv, a.PunCla, a.PunNom", {}};
}

SentenciaPuntos BuscarPuntos(const QString& nombre, const QString& codigo)
{
    // ORDER BY 2 is the second selected column, the code. Both texts are cut first and escaped
    // afterwards, so each limit counts typed characters; the final % is the wildcard.
    return {std::string(kColumnas) +
                "WHERE a.PunId > 0 AND a.PunNom LIKE ? ESCAPE '\\' AND a.PunCod LIKE ? ESCAPE '\\' ORDER BY 2",
            {EscaparLike(nombre.left(kLargoBusquedaNombre)) + QLatin1Char('%'),
             EscaparLike(codigo.left(kLargoBusquedaCodigo)) + QLatin1Char('%')}};
}

// For "12" the range takes in "12", "120" and "1299" but stops before "13".
SentenciaPuntos SugerenciasCodigo(const TablaCodigo& tabla, const QString& codigo)
{
    // Los códigos que empiezan con el escrito son los que quedan entre él y él seguido del
    // carácter más alto: así el índice del código halla las sugerencias sin recorrer las
    // decenas de miles de establecimientos, y el texto escrito es literal.
    return {std::string(tabla.sugerencias), {codigo, codigo + QChar(0xFFFF), kMaximoSugerencias}};
}

bool ExisteCodigoPunto(const QString& codigo)
{
    return ExisteRegistro("SELECT a.PunCod FROM TblPuntos AS a WHERE a.PunCod = ? LIMIT 1", {codigo});
}

bool ExisteCodigoReferencia(const TablaCodigo& tabla, const QString& codigo)
{
    return ExisteRegistro(tabla.existe, {codigo});
}

int RegistrarPunto(const PuntoNuevo& punto)
{
    static constexpr std::string_view kInsertar =
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, "
        "PunSts, PunAct) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1)";
    BaseDatos& bd = ConexionActual();
    // Kept outside the try so that the catch block can still reach it.
    const int etapa = EtapaActual;
    try {
        Transaccion transaccion(bd);
        // El punto 0 siempre existe: el primero registrado es el 1.
        const int id = ConsultarId("SELECT a.PunId AS Id FROM TblPuntos AS a ORDER BY 1 DESC LIMIT 1") + 1;
        // The values follow the column list of kInsertar, which is not the order of the fields in
        // PuntoNuevo. The type goes in twice: as a number in PunTip and as text in PunTno.
        bd.Ejecutar(kInsertar, {id, TipoPunto(punto.tipo), punto.codigo, punto.nombre, punto.maximo, punto.minimo,
                                punto.clase, punto.nivelAtencion, punto.tipo, punto.envio});
        // Only stage 4 moves forward; a point added in another stage leaves the stage as it was.
        if (EtapaActual == 4) RegistrarEtapa(5);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
        return id;
    } catch (...) {
        // La fila de la etapa se deshizo con la transacción.
        EtapaActual = etapa;
        // Rethrown so that the caller learns that no point was stored.
        throw;
    }
}

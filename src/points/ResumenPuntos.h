#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <string>
#include <vector>

class BaseDatos;

// Las matrices de los puntos de información en la gestión: una fila por punto y una
// columna por mes, trimestre o suministro, cada una en una sola consulta agrupada con
// agregación condicional y los valores enlazados.

// Una matriz cruzada: las filas de la tabla se agrupan primero por su PunId (enteros, rápido
// aunque la base sea nacional) con una columna por período (nula si el punto no tiene nada
// ese período); después se unen a los puntos y se agrupan por sus textos.
// interna: "SELECT <PunId> AS PunId, %s FROM ... WHERE ... GROUP BY <PunId>" con %s los períodos;
// celda: la expresión de un período, con %d el número; externa: MAX o SUM.
std::string CruzadaPuntos(const std::string& interna, const std::string& celda, int periodos, const char* externa);

// Los reportes que la matriz de recepción ofrece.
enum class TipoRecepcion { Imm = 1, RaaFuente, RaaPrograma, Ifv, Cpt, Supervision };

struct ReporteRecepcion {
    QString texto;
    TipoRecepcion tipo;
    int programa = 0;  // el PrgId de un RAA de programa
};

// "IMM", "RAA (<fuente 1>)", un "RAA (<sigla>)" por programa activo de tipo 3, "IFV", "CPT" y
// "Supervisión Automática", en ese orden.
std::vector<ReporteRecepcion> ReportesRecepcion(BaseDatos& bd);
// El dato del combo lleva el tipo y el programa: un programa de id 1 no se confunde con la fuente 1.
int EtiquetaRecepcion(const ReporteRecepcion& reporte);
ReporteRecepcion LeerEtiquetaRecepcion(int etiqueta);

struct SentenciaMatriz {
    std::string sql;
    QVariantList valores;
};

bool RecepcionTrimestral(TipoRecepcion tipo);
// Por punto con algún reporte del tipo en la gestión (inactivos incluidos): el código, la clase
// y el nombre, el envío y un valor por mes (por trimestre en el CPT y las supervisiones, éstas
// con su número por trimestre).
SentenciaMatriz SentenciaRecepcion(const ReporteRecepcion& reporte, int gestion);
const std::string& SqlRecepcion(TipoRecepcion tipo);
// Los puntos activos salvo el almacén (0): código, clase y nombre, envío.
extern const char* const kSqlPuntosSinReporteResumen;

// La suma por mes de IMMReg, IMMRep o IMMCon por el criterio ("Registrados (Reg)",
// "Reportados (Rep)", "Consolidados (Con)"); otro criterio da una sentencia vacía.
SentenciaMatriz SentenciaConteoPuntos(const QString& criterio, int gestion);
// La suma por mes de IMMCon (la vista de aprobación).
const std::string& SqlConteoConsolidados();

// Las clases (SelTip) de un tipo ("Suministros", "Medicamentos", "Insumos", "Reactivos") y una
// clase ("Esenciales", "NO Esenciales", "Todos"); otro par, ninguna condición (vacío).
std::vector<int> ClasesUsoSuministros(const QString& tipo, const QString& clase);
// Las líneas por mes de cada IMM cuyo suministro es de esas clases, en una sola sentencia
// (la que se imprime).
SentenciaMatriz SentenciaUsoSuministros(const std::vector<int>& clases, int gestion);
// La misma matriz, con las líneas contadas en partes de los puntos en paralelo y guardadas en
// una tabla temporal de la conexión; la sentencia devuelta arma la matriz desde esa tabla y
// vale mientras la conexión siga abierta.
SentenciaMatriz LeerUsoSuministros(BaseDatos& bd, const std::vector<int>& clases, int gestion);

struct PeriodoDisponibilidad {
    int gestion = 0;
    int trimestre = 0;
};
// El trimestre y la gestión de la última consolidación de CPT; sin ninguna la gestión queda
// en 0 y el trimestre como estaba.
PeriodoDisponibilidad LeerPeriodoDisponibilidad(BaseDatos& bd, int trimestreActual);

struct SuministroMarcado {
    int id;
    QString codigo;
};
constexpr int kMaximoSuministrosDisponibilidad = 30;
// Los primeros 30 suministros marcados (SelCla = 1) por clase y código.
std::vector<SuministroMarcado> SuministrosMarcados(BaseDatos& bd);
// Por punto con CPT del período: PunId, código, clase y nombre, envío y un texto por
// suministro: "No (S/E)" sin línea o con "0", "Sí (S/C)" con "00", "Sí (<MED>)" con otro valor.
SentenciaMatriz SentenciaDisponibilidad(const std::vector<SuministroMarcado>& suministros,
                                        const PeriodoDisponibilidad& periodo);

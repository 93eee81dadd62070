#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// La corrección de un registro guardado, fila por fila: cada campo del registro es una fila
// del editor con su rótulo, su valor y cómo se edita. Por cada clase de registro hay un
// cargador que arma las filas y un guardado que escribe el registro, la fila del registro
// de modificaciones y el sello de último uso en una sola transacción. Todo trabaja sobre
// ConexionActual(), que el llamador ya abrió.

// El control que edita una fila; Ninguno en las filas que sólo se muestran.
enum class Componente { Ninguno, Texto, Combo, Fecha };
QString TextoComponente(Componente componente);
Componente LeerComponente(const QString& texto);

// Una fila del editor. nroTxt guarda el código detrás del valor mostrado (la clave de un
// elemento de lista, el código de una ventana favorita) o "0"; palabra dice qué filtro
// de teclas usa una fila de texto o qué lista ofrece una fila de lista.
struct FilaModificacion {
    QString rotulo;
    QString nroTxt;
    QString valor;
    Componente componente = Componente::Ninguno;
    QString palabra;
    bool editable = true;
};
using FilasModificacion = std::vector<FilaModificacion>;

// Cómo termina un guardado: las comprobaciones que se repiten dentro de la transacción
// rechazan sin escribir nada.
// ConSaldo: el programa que se inactiva todavía tiene saldo en el libro. NombreNoValido: el
// nombre de usuario no es uno que la caja de ingreso pueda escribir.
enum class ResultadoModificacion { Guardado, NombreTomado, UltimoActivo, CodigoTomado, ConSaldo, NombreNoValido };

// Los textos de las filas de estado.
inline const QString kTextoActivo = QStringLiteral("ACTIVO");
inline const QString kTextoInactivo = QStringLiteral("INACTIVO");

// Los elementos de una lista fija del editor en su orden (numerados desde 1), también las
// cuatro del punto, que dependen del nivel de consolidación; nada si la palabra no nombra
// una lista fija (las de tablas y la de ventanas se llenan aparte).
std::optional<QStringList> ListaFijaModificacion(const QString& palabra, int nivel);

// --- Usuario: la persona y la cuenta del usuario que ingresó.

// Las filas de la cuenta, desde 1 como en la grilla.
enum FilaCuenta {
    kFilaUsuNombres = 1,
    kFilaUsuApellidoPaterno,
    kFilaUsuApellidoMaterno,
    kFilaUsuIdentidad,
    kFilaUsuExpedido,
    kFilaUsuCelular,
    kFilaUsuCorreo,
    kFilaUsuProfesion,
    kFilaUsuCargo,
    kFilaUsuNombre,
    kFilaUsuClaveActual,
    kFilaUsuClaveNueva,
    kFilaUsuClaveConfirmacion,
    kFilaUsuBusqueda,
    kFilaUsuFavorita1,
    kFilaUsuFavorita6 = kFilaUsuFavorita1 + 5,
    kFilaUsuActivo,
};
constexpr int kFilasCuenta = kFilaUsuActivo;

struct CuentaCargada {
    std::optional<int> persona;  // DsrId; sin persona no se escribe ninguna
    QString usuario;             // UsuNom tal como se cargó
    FilasModificacion filas;
};
// Las 21 filas de la cuenta. Las contraseñas no salen de la base: la fila de la actual
// muestra la máscara fija y las nuevas quedan vacías. Los favoritos muestran la ruta que da
// rutaVentana para su código. Lo que falta (persona, lugar, profesión o cargo) se muestra
// vacío. Sin cuenta, nada.
std::optional<CuentaCargada> CargarCuenta(int cuenta, const std::function<QString(const QString&)>& rutaVentana);

struct CambioCuenta {
    int cuenta = 0;
    CuentaCargada cargada;  // las filas con los valores por guardar
    QString claveNueva;     // vacía: la contraseña no cambia
};
// Escribe la persona, la cuenta (y el resumen de la contraseña nueva), la modificación
// "Usuarios" y el sello. Rechaza un nombre que la caja de ingreso no puede escribir, uno
// que ya tiene otra cuenta (sin distinguir mayúsculas) y la inactivación de la última
// cuenta activa.
ResultadoModificacion GuardarCuenta(const CambioCuenta& cambio);

// --- Punto de información.

enum FilaPunto {
    kFilaPunCodigo = 1,
    kFilaPunClase,
    kFilaPunNombre,
    kFilaPunTipo,
    kFilaPunNivel,
    kFilaPunEnvio,
    kFilaPunMaximo,
    kFilaPunMinimo,
    kFilaPunActivo,
};
constexpr int kFilasPunto = kFilaPunActivo;

struct PuntoCargado {
    QString codigo;  // PunCod tal como se cargó
    FilasModificacion filas;
};
// Las nueve filas del punto; sin punto, nada. Lo que falta se muestra vacío.
std::optional<PuntoCargado> CargarPuntoModificacion(int punto);

// Escribe el punto (PunTip desde el texto del tipo), la modificación "Puntos de
// Información" y el sello. Rechaza un código nuevo que ya tiene otro punto.
ResultadoModificacion GuardarPuntoModificacion(int punto, const PuntoCargado& cambio);

// --- Representantes, proveedores, receptores, programas, suministros y lotes: una clase
// por código de opción ("AdmModRep", "AdmModPro", "AdmModRec", "AdmModPrg", "AdmModSum",
// "AdmModLot"), sobre la clave que entregó su selector.

// Las filas que se revisan al escribirlas o al guardar.
constexpr int kFilaPrgActivo = 3;
constexpr int kFilaSumCosto = 2;
constexpr int kFilaSumSaldo = 3;
constexpr int kFilaSumDistribucion = 4;
constexpr int kFilaLotVencimiento = 2;
constexpr int kFilaLotCosto = 3;

// true si el código es de una de estas seis clases.
bool EsClaseRegistro(const QString& codigo);

// Las filas del registro; nada si la clave no tiene fila. Un representante sin lugar de
// expedición, profesión o cargo se carga igual, con esos valores vacíos. Lo nulo se
// muestra vacío.
std::optional<FilasModificacion> CargarRegistroModificacion(const QString& codigo, qint64 id);

// Escribe todos los campos del registro desde las filas, la modificación con el nombre del
// registro y el sello, en una transacción. Un programa que queda inactivo se rechaza
// (ConSaldo) mientras tiene saldo; si no, pierde sus IMMA por programa de todos los meses.
ResultadoModificacion GuardarRegistroModificacion(const QString& codigo, qint64 id, const FilasModificacion& filas);

// El saldo mínimo y la distribución máxima se guardan como enteros de 32 bits.
bool EnteroModificacionValido(const QString& texto);

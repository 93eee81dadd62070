#pragma once

#include <QString>

// Las herramientas de configuración de Administración, sobre ConexionActual(): pasar los
// movimientos de un suministro a otro que no tiene ninguno, pasar los datos de un programa
// de salud a otro sin información y guardar las opciones de configuración del sistema.
// Cada cambio es una transacción que vuelve a mirar sus rechazos dentro de ella.

// Un suministro tiene movimientos con alguna fila del libro o alguna línea de un IMMA o
// de un IMMAP (las de diciembre que quedan de la gestión anterior cuentan): pasarle los de
// otro dejaría dos líneas de un mismo suministro en un mismo reporte.
bool TieneMovimientosSuministro(int selId);
QString MensajeSuministroConMovimientos();

// Pasa al suministro nuevo las filas del libro y las líneas de los IMMA e IMMAP del
// original; el nuevo toma el costo guardado del original, el original queda con costo "0"
// y fuera de la selección, y se registra la modificación. Devuelve el rechazo (el nuevo ya
// tiene movimientos) sin cambiar nada, o vacío si transfirió.
QString TransferirMovimientosSuministro(int origen, int nuevo);

// Los rechazos del programa de origen y del de destino, con su nota; vacío si pasa. Un
// programa tiene información con saldo en el libro o con algún IMMAP guardado.
QString RechazoProgramaOrigen(int prgId, const QString& sigla);
QString RechazoProgramaDestino(int prgId, const QString& sigla);

// Pasa al destino las filas del libro de la fuente 2 y los IMMAP del origen, inactiva el
// origen y registra la modificación con las siglas. Devuelve el rechazo (vuelto a mirar
// dentro de la transacción) sin cambiar nada, o vacío si movió.
QString MoverPrograma(int origen, const QString& siglaOrigen, int destino, const QString& siglaDestino);

// Las tres opciones que se eligen (0 o 1 cada una); las otras dos se guardan en 0.
struct OpcionesSistema {
    int alertas = 0;
    int ajusteSeleccion = 0;
    int consolidacion = 0;  // 0 por programa de salud, 1 integral
};
// Guarda las opciones y vuelve a cargar los datos administrativos para que rijan ya.
// Con consolidación por programa exige exactamente un programa activo: si no, devuelve
// el rechazo sin guardar nada.
QString GuardarOpcionesSistema(const OpcionesSistema& opciones);

#pragma once

// Quitar los registros del almacén cuando la instalación deja de llevarlo: el libro de
// movimientos, los documentos de entrada, ajuste y distribución y los lotes. Lo demás
// (informes mensuales, selección, puntos, etapas, gestiones y el tipo de manejo) queda.

// true si la gestión (GesNro) tiene algún IMMA; con conexión propia.
bool ExisteIMMAGestion(int gestion);

// Filas del libro de movimientos (queda en TotalRegistros), sobre ConexionActual().
int ContarMovimientosAlmacen();
// El primer y el último día con movimientos en FechaInicio y FechaFin (hoy sin movimientos).
void CargarPeriodoMovimientos();

enum class ResultadoEliminacion {
    NoEliminado,            // algo falló antes de borrar (ya se avisó): nada cambió
    Eliminado,              // borrado, registrado y compactado
    EliminadoSinCompactar,  // borrado y registrado; la compactación final falló (ya se avisó)
};

// Quita los registros del almacén con su ventana de progreso "Eliminando Almacén...":
// pone al día la copia de respaldo y compacta la base (si algo de eso falla no borra
// nada), borra en una transacción el libro entero y los encabezados y lotes salvo su
// fila 0, con la modificación "Manejo de Información" / "Eliminación" y el sello de
// último uso, y vuelve a compactar. El Back Up previo es cosa de quien llama. Un error
// de la base durante el borrado deshace todo y llega al llamador como excepción; una
// sesión cuya etapa cambió otra copia del programa se niega antes de tocar ningún archivo
// (OperacionRechazada).
ResultadoEliminacion EliminarRegistrosAlmacen();

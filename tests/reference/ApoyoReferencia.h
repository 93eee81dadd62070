#pragma once

#include "reference/ArchivoActualizacion.h"
#include "reference/DatosActualizacion.h"
#include "reference/ExamenActualizacion.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "support/EntornoPrueba.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>
#include <string_view>

// La fecha de los archivos de las pruebas y la que la instalación espera para sus listas.
inline const QDate kFechaLista(2025, 1, 15);

// Una tabla de archivo escrita en línea: los campos y sus filas.
TablaArchivo Tabla(const QStringList& campos, std::initializer_list<QVariantList> filas);

// Archivos de actualización armados en código, con la fecha de las listas.
ContenidoActualizacion ArchivoMedicamentos(std::initializer_list<QVariantList> filas, const QDate& fecha = kFechaLista);
// n medicamentos "M00001" ... con nombre, forma y concentración propios.
ContenidoActualizacion ArchivoMedicamentosNumerados(int n, const QDate& fecha = kFechaLista);
// Parámetros mínimos: tipos de movimiento, fuentes, programas, listas (con las dadas) y
// una fila en cada catálogo de personas.
ContenidoActualizacion ArchivoParametros(std::initializer_list<QVariantList> listas);

// Una base principal nueva, abierta, y los valores compartidos de arranque.
class ReferenciaPrueba : public PruebaQuma {
protected:
    ReferenciaPrueba();

    // Escribe el archivo en la carpeta de la prueba y devuelve su ruta.
    QString Escribir(const QString& nombre, const ContenidoActualizacion& contenido);
    // Examina como lo hace la ventana: la fecha requerida de la lista sale de la base.
    ResultadoExamen Examinar(const QString& tipo, const QString& ruta, int programa = 0);
    // Examina y aplica; la prueba falla si el examen no acepta el archivo.
    void Actualizar(const QString& tipo, const QString& ruta, int programa = 0);
    // La lista espera esa fecha (ActAct), como la dejaría la actualización de parámetros.
    void EsperarLista(int idLista, const QDate& fecha = kFechaLista, const QDate& cargada = QDate(2000, 1, 1));

    static int Ejecutar(std::string_view sql, const QVariantList& valores = {});
    static QVariant Valor(std::string_view sql, const QVariantList& valores = {});
    // Filas de una consulta, cada una con sus columnas unidas por "|".
    static QStringList Filas(std::string_view sql);
    // Todas las filas de todas las tablas de la base principal, para ver que nada cambió.
    static QString Instantanea();

    ExamenActualizacion examen;
};

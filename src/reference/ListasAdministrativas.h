#pragma once

#include "reference/BusquedaLista.h"

#include <QStringList>

// Las listas de los registros propios de la instalación ("Administración > Reportes"):
// puntos de información, programas registrados, suministros no esenciales, gestiones
// cerradas y modificaciones. Cada búsqueda es "empieza con" y cada primera carga trae los
// primeros 50 (con sus empates).
enum class ListaAdministrativa {
    Puntos,
    Programas,
    NoEsenciales,  // las tres clases juntas
    MedicamentosNoe,
    InsumosNoe,
    ReactivosNoe,
    Gestiones,
    Modificaciones
};

// Las entradas de CboCol en su orden y la que se elige al cargar.
QStringList EntradasAdministrativas(ListaAdministrativa lista);
int EntradaInicialAdministrativa(ListaAdministrativa lista);
// Entradas que buscan en tres cajas.
bool EntradaTresCajasAdministrativa(const QString& entrada);

CargaLista ListarPuntos(const BarraBusqueda& barra);
CargaLista ListarProgramasPropios(const BarraBusqueda& barra);
CargaLista ListarNoEsenciales(const BarraBusqueda& barra);
CargaLista ListarMedicamentosNoe(const BarraBusqueda& barra);
CargaLista ListarInsumosNoe(const BarraBusqueda& barra);
CargaLista ListarReactivosNoe(const BarraBusqueda& barra);
CargaLista ListarGestionesCerradas(const BarraBusqueda& barra);
CargaLista ListarModificaciones(const BarraBusqueda& barra);

CargaLista ListarAdministrativa(ListaAdministrativa lista, const BarraBusqueda& barra);

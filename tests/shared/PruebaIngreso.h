#pragma once

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "support/EntornoPrueba.h"

#include <QVariant>

#include <string_view>

// La base principal de la versión 12 con sus filas de entrega, abierta, y los valores
// compartidos de los datos de ingreso en su estado de arranque.
class IngresoPrueba : public PruebaQuma {
protected:
    IngresoPrueba()
    {
        CodigoInstitucion.clear();
        TipoManejoInformacion = 0;
        NivelConsolidacion = 0;
        NivelMaximo.clear();
        NivelMinimo.clear();
        FechaUltimoIngreso = QDate();
        HoraUltimoIngreso.clear();
        NombreResponsable.clear();
        OpcionesConfiguracion = {};
        IdSeleccionado = 0;
        NombreDispensador.clear();
        EstadoDispensador = 0;
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        GestionActual = 2026;
        NombreFuenteS = "S";
        NombreFuenteP = "P";
        NombreFuenteV = "V";
        VersionBaseDatos = 0;
        VersionSistema.clear();
        ExisteVersionSistema = false;
        PrestacionesPVisibles = false;
        EtapaActual = 0;
        IdRestriccion = 0;
        IdConsultado = 0;
        TotalRegistros = 0;
        IdObservacion = 0;
        TotalProgramas = 0;
        FechaInicio = QDate();
        FechaFin = QDate();
        CrearBasePrincipal();
        AbrirBaseDatos();
    }

    static int Ejecutar(std::string_view sql, const QVariantList& valores = {})
    {
        return ConexionActual().Ejecutar(sql, valores);
    }
    static QVariant Valor(std::string_view sql, const QVariantList& valores = {})
    {
        return ConexionActual().Valor(sql, valores);
    }
};

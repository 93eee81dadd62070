#pragma once

#include <QString>

#include <functional>

// Lo que una ventana de consolidación pasa al visor de reportes consolidados para mostrar
// el documento que acaba de guardar (F5). El visor registra su cargador al construirse
// el programa; mientras no haya ninguno, F5 no hace nada.
struct ImmGuardado {
    int immcId = 0;
    int mes = 0;
    QString nombreMes;
    qint64 registrados = 0;
    qint64 reportados = 0;
    qint64 consolidados = 0;
};

using CargadorImm = std::function<void(const ImmGuardado&)>;

// Devuelve el cargador que había (vacío si ninguno), así una prueba puede devolverlo.
CargadorImm RegistrarCargadorImm(CargadorImm cargador);
// false si ningún visor se registró.
bool CargarImmGuardado(const ImmGuardado& documento);

// El CPTC recién guardado, con los conteos y los meses máximo y mínimo de la ventana.
struct CptGuardado {
    int cptcId = 0;
    QString trimestre;  // "primer trimestre" ...
    qint64 registrados = 0;
    qint64 reportados = 0;
    qint64 consolidados = 0;
    QString maximo;
    QString minimo;
};

using CargadorCpt = std::function<void(const CptGuardado&)>;

CargadorCpt RegistrarCargadorCpt(CargadorCpt cargador);
// false si ningún visor se registró.
bool CargarCptGuardado(const CptGuardado& documento);

#pragma once

#include <QString>

#include <functional>

// Lo que comparten los informes que un punto de información de registro manual entrega
// cada mes (el IMM y el RAA): qué mes le toca y quién lo reportó. Corren sobre
// ConexionActual(), que el llamador ya abrió.

// El mes que toca registrar según el último informe del punto en la gestión (el de clave
// más alta; 0 sin informe): el siguiente a ése; ninguno tras diciembre; sin informe, enero
// si tuvo uno en la gestión anterior (sólo entonces se pregunta) y si no el mes que se elija.
struct MesPorRegistrar {
    enum class Caso { GestionCompleta, MesSiguiente, Enero, Libre };
    Caso caso = Caso::Libre;
    int mes = 0;  // 0 con la gestión completa o el mes libre
};
MesPorRegistrar MesQueCorresponde(int ultimoMes, const std::function<bool()>& huboInformeAnterior);

// El representante de un informe: su RepId y "nombres apellidos, documento sigla", el
// mismo texto que entrega el selector de representantes. Sin registro (o sin su lugar de
// expedición), id 0 y texto vacío.
struct RepresentanteInforme {
    int id = 0;
    QString texto;
};
RepresentanteInforme LeerRepresentanteInforme(int representante);

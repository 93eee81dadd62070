#pragma once

class BaseDatos;

// El registro pequeño de las pruebas de la lista de puntos (el punto 0 ya está en la base):
//
//   PunId  código  clase  nombre      tipo             envío                     activo
//   1      7       H      NORTE       HOSPITAL         Registro Manual           sí
//   2      12      C.S.   ALTO        CENTRO DE SALUD  Archivo de Consolidación  sí
//   3      120     C.S.   BAJO        CENTRO DE SALUD  Registro Manual           no
//   4      13      P.S.   CUMBRE      PUESTO DE SALUD  Archivo de Consolidación  no
//   5      21      C.S.   ÑANDU       CENTRO DE SALUD  Registro Manual           sí
//   6      30      C.S.   SAN_JOSE    CENTRO DE SALUD  Registro Manual           sí
//   7      31      P.S.   SANTA ROSA  PUESTO DE SALUD  Registro Manual           sí
//   8      40      H      O'HIGGINS   HOSPITAL         Registro Manual           sí
//
// El 1 es de segundo nivel, con 4 y 2.5 meses; los otros de primer nivel, con 3 y 1.5.
void LlenarRegistroPuntos(BaseDatos& bd);

#pragma once

#include <QMap>
#include <QString>
#include <QVariantList>

#include <string>

struct ParametrosReporte;

// Los datos que muestra e imprime el reporte de datos administrativos: quién es la
// instalación, cuánto tiene registrado y hasta dónde llegó. Nada se escribe en la base.
// Todo trabaja sobre ConexionActual(), que el llamador abrió, salvo donde se dice.

// Los textos de las 38 cajas del reporte, por el nombre de la caja ("TxtIns", "TxtSu1",
// ...). Recarga antes los datos de ingreso (CargarDatosAdministrativos, con su aviso si
// falta la fila administrativa). Una caja sin dato queda vacía: el manejo de información
// o el nivel fuera de la tabla, el responsable sin fila, el funcionamiento sin la cuenta 1
// (antes de la etapa 4 es "0") y el libro vacío.
QMap<QString, QString> LeerReporteAdministrativo();

// Las cuentas activas (sin la 0) con su persona en una sola línea: UsuId y el texto
// "nombres apellidos, CI expedido,  profesión,  cargo - (usuario)". Una cuenta cuya persona
// no tiene departamento, cargo o profesión en sus tablas no sale.
struct SentenciaUsuariosActivos {
    std::string sql;
    QVariantList valores;
};
SentenciaUsuariosActivos UsuariosActivos();

// true si el código de la institución está en las redes de salud de su nivel (1 y 4 en
// las redes, 2 y 3 en los municipios, 5 en los departamentos); los demás niveles no se
// revisan y dan true. Con su propia conexión.
bool CodigoEnRedesSalud(int nivel, const QString& codigo);

// Los parámetros 0 a 25 de la impresión desde los textos de las cajas, en el orden de la cabecera.
ParametrosReporte ParametrosReporteAdministrativo(const QMap<QString, QString>& cajas);

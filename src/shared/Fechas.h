#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Las fechas se guardan como texto ISO ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss") para que
// comparar y ordenar funcione; las ventanas muestran y reciben "dd/mm/yyyy".
QString FechaIso(const QDate& fecha);
QString FechaHoraIso(const QDateTime& momento);
QDate FechaDeIso(const QString& texto);          // acepta también "yyyy-mm-dd hh:mm:ss"
QDateTime FechaHoraDeIso(const QString& texto);  // acepta también "yyyy-mm-dd"

QString FechaTexto(const QDate& fecha);          // "dd/mm/yyyy"
QDate FechaDeTexto(const QString& texto);        // nula si no es "dd/mm/yyyy" válida
QString HoraTexto(const QTime& hora);            // "hh:mm:ss"

#include "shared/Fechas.h"

QString FechaIso(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString FechaHoraIso(const QDateTime& momento)
{
    return momento.isValid() ? momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDate FechaDeIso(const QString& texto)
{
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime FechaHoraDeIso(const QString& texto)
{
    if (texto.size() <= 10) return QDateTime(FechaDeIso(texto), QTime(0, 0));
    return QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString FechaTexto(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate FechaDeTexto(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString HoraTexto(const QTime& hora) { return hora.toString(QStringLiteral("HH:mm:ss")); }

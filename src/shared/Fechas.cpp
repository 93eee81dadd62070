/*
 * Converts dates between ISO text for storage, day-first text for the windows and month-first
 * text, and does the calendar arithmetic. The functions share no state. Invalid dates become empty
 * text in the formatters that take a date, and unreadable text becomes an invalid date, so callers
 * test the result instead of catching errors.
 */
#include "shared/Fechas.h"

QString FechaIso(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString FechaHoraIso(const QDateTime& momento)
{
    return momento.isValid() ? momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Builds the number from left to right: "2024-05-17" from position 5 for 2 digits gives 0, then 5.
// Keep the stretch to nine digits at most so the value fits an int.
int LeerCifras(QStringView texto, qsizetype desde, qsizetype cuantas)
{
    int valor = 0;
    for (qsizetype i = desde; i < desde + cuantas; ++i) {
        const char16_t c = texto[i].unicode();
        // Signs and spaces also end here; -1 cannot be confused with a real result, which is zero
        // or more.
        if (c < u'0' || c > u'9') return -1;
        valor = valor * 10 + (c - u'0');
    }
    return valor;
}

QDate FechaDeIso(const QString& texto) { return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd")); }

QDateTime FechaHoraDeIso(const QString& texto)
{
    // Text with no time part is read as midnight of that day.
    if (texto.size() <= 10) return QDateTime(FechaDeIso(texto), QTime(0, 0));
    return QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString FechaTexto(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate FechaDeTexto(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

QString HoraTexto(const QTime& hora) { return hora.toString(QStringLiteral("HH:mm:ss")); }

bool EsBisiesto(int anio) { return QDate::isLeapYear(anio); }

// The month is checked first, so month 13 gives 0 days.
int DiasDelMes(int mes, int anio) { return mes >= 1 && mes <= 12 ? QDate(anio, mes, 1).daysInMonth() : 0; }

QString NombreMes(int mes)
{
    static const char* const kNombres[12] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                             "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(kNombres[mes - 1]) : QString();
}

QStringList AbreviaturasMeses()
{
    return {QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Abr"),
            QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
            QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")};
}

QDate FechaVacia() { return QDate(1900, 1, 1); }

QDate UltimoDiaMes(const QDate& fecha) { return QDate(fecha.year(), fecha.month(), fecha.daysInMonth()); }

// The pieces carry their slashes along: "31/12/2024" becomes "12/" + "31/" + "2024".
QString ConvertirFechaSql(const QString& fecha) { return fecha.mid(3, 3) + fecha.mid(0, 3) + fecha.mid(6, 4); }

QString PrimerDiaMesSql(const QString& fecha) { return fecha.mid(3, 3) + QLatin1String("01") + fecha.mid(5, 5); }

QString UltimoDiaMesSql(const QString& fecha)
{
    // "05/02/2024" gives 29, and the result is "02/29/2024".
    const int ultimo = DiasDelMes(fecha.mid(3, 2).toInt(), fecha.mid(6, 4).toInt());
    return fecha.mid(3, 3) + QStringLiteral("%1").arg(ultimo, 2, 10, QLatin1Char('0')) + fecha.mid(5, 5);
}

QDate SumarFecha(const QDate& fecha, int anios, int meses, int dias)
{
    int anio = fecha.year() + anios;
    int mes = fecha.month() + meses;
    // El mes a 1..12 llevando años enteros (el mes 0 es diciembre del año anterior).
    const int desplazamiento = (mes - 1 >= 0) ? (mes - 1) / 12 : -((12 - mes) / 12);
    anio += desplazamiento;
    mes -= desplazamiento * 12;
    // Counting days from the 1st lets any excess roll over: 31/01/2023 plus one month is 1
    // February plus 30 days, 03/03/2023. Building 31 February directly would give an invalid date.
    return QDate(anio, mes, 1).addDays(qint64(fecha.day()) + dias - 1);
}

// Expects inicio not to be later than fin; otherwise the years come out negative.
QString CalcularTiempoTranscurrido(const QDate& inicio, const QDate& fin)
{
    const int ds = inicio.day(), ms = inicio.month(), ys = inicio.year();
    const int de = fin.day(), me = fin.month(), ye = fin.year();
    int anios = 0, meses = 0, dias = 0;
    if (ds > de) {
        // From 15/03/2023 to 10/01/2024 the days are 31 - 15 + 10 = 26, the months 1 - 3 + 11 = 9
        // and the years 0.
        dias = DiasDelMes(ms, ys) - ds + de;
        if (ms < me) {
            meses = me - ms - 1;
            anios = ye - ys;
        } else {
            meses = me - ms + 11;
            anios = ye - ys - 1;
        }
    } else {
        dias = de - ds;
        if (ms <= me) {
            meses = me - ms;
            anios = ye - ys;
        } else {
            meses = me - ms + 12;
            anios = ye - ys - 1;
        }
    }
    return QStringLiteral("%1a. %2m. %3d.").arg(anios).arg(meses).arg(dias);
}

/*
 * Turns keystrokes into a date, one section at a time, starting from the date on show. Digits
 * gather in digitos_ and reach secciones_ only when CerrarActual accepts them, which happens on a
 * full section, a bar, a section change or, on a copy, in AlSalir. After a close that moves on or
 * fills the year, Revisar reports a date once every section is typed, and Componer builds and
 * range-checks it. modo_ governs how the next key acts: it replaces a marked section, extends a
 * half-typed one, or is refused after a complete year.
 */
#include "platform/widgets/TecleoFecha.h"

#include "shared/Fechas.h"

#include <algorithm>
#include <utility>

namespace {

// Lo más lejos que un selector llega; lo más cerca es la marca de fecha vacía.
const QDate kUltimaFechaTecleo(9999, 12, 31);

}  // namespace

// actual_ is clamped through Secciones(), which reads conDia_, so conDia_ must stay declared
// before actual_ in the class.
TecleoFecha::TecleoFecha(const QDate& mostrada, bool conDia, int seccion, const QDate& minima, const QDate& maxima)
    : mostrada_(mostrada),
      minima_(minima),
      maxima_(maxima),
      conDia_(conDia),
      sinFecha_(mostrada == FechaVacia()),
      actual_(std::clamp(seccion, 0, Secciones() - 1))
{
    for (int i = 0; i < Secciones(); ++i) {
        const Tipo tipo = TipoDe(i);
        secciones_[size_t(i)].valor = tipo == Tipo::Dia   ? mostrada.day()
                                      : tipo == Tipo::Mes ? mostrada.month()
                                                          : mostrada.year();
    }
}

QDate TecleoFecha::Minima() { return FechaVacia(); }

QDate TecleoFecha::Maxima() { return kUltimaFechaTecleo; }

TecleoFecha::Tipo TecleoFecha::TipoDe(int seccion) const
{
    // Without a day the indexes shift by one, so section 0 is the month and 1 the year.
    if (!conDia_) ++seccion;
    return seccion == 0 ? Tipo::Dia : seccion == 1 ? Tipo::Mes : Tipo::Anio;
}

int TecleoFecha::ValorCerrado(int seccion, const QString& digitos) const
{
    if (digitos.isEmpty()) return -1;
    const int valor = digitos.toInt();
    switch (TipoDe(seccion)) {
    case Tipo::Dia: return valor >= 1 && valor <= 31 ? valor : -1;
    case Tipo::Mes: return valor >= 1 && valor <= 12 ? valor : -1;
    // A year needs exactly four digits: "26" gives -1 and is not completed to a century.
    case Tipo::Anio: return digitos.size() == 4 ? valor : -1;
    }
    return -1;
}

TecleoFecha::Paso TecleoFecha::Digito(int digito)
{
    pasoSolo_ = false;
    // Tras el último dígito del año no cabe otro.
    if (modo_ == Modo::Llena) return Paso::Rechazo;
    // The first digit over a marked section replaces its value instead of extending it.
    if (modo_ == Modo::Marcada) digitos_.clear();
    modo_ = Modo::Digitando;
    digitos_ += QChar(u'0' + digito);
    secciones_[size_t(actual_)].tecleada = false;
    const Tipo tipo = TipoDe(actual_);
    // Un día o un mes que no admite otro dígito ("5" como día, "2" como mes) se cierra solo.
    const bool completa = digitos_.size() >= (tipo == Tipo::Anio ? 4 : 2) ||
                          (tipo != Tipo::Anio && digitos_.toInt() * 10 > (tipo == Tipo::Dia ? 31 : 12));
    // A section is full when no further digit could fit: "4" as a day closes at once because 40 >
    // 31, while "3" waits because 30 still fits.
    if (!completa) return Paso::Sigue;
    if (!CerrarActual()) return Paso::Rechazo;
    if (actual_ + 1 < Secciones()) {
        ++actual_;
        llegoTecleando_ = true;
        // CerrarActual left modo_ as Marcada, so the next digit starts the new section; this flag
        // makes a "/" typed right after "28" do nothing instead of skipping the month.
        pasoSolo_ = true;
    } else {
        modo_ = Modo::Llena;
    }
    return Revisar();
}

TecleoFecha::Paso TecleoFecha::Barra()
{
    // The exchange comes first so the flag is spent by this bar, and a second one does advance. In
    // the last section the bar neither closes nor moves.
    if (std::exchange(pasoSolo_, false) || actual_ + 1 >= Secciones()) return Paso::Sigue;
    if (!CerrarActual()) return Paso::Rechazo;
    ++actual_;
    modo_ = Modo::Marcada;
    llegoTecleando_ = true;
    return Revisar();
}

TecleoFecha::Paso TecleoFecha::IrASeccion(int seccion)
{
    pasoSolo_ = false;
    if (!CerrarActual()) return Paso::Rechazo;
    actual_ = std::clamp(seccion, 0, Secciones() - 1);
    modo_ = Modo::Marcada;
    // Arriving by a jump rather than by typing makes Retroceso empty this section instead of going
    // back.
    llegoTecleando_ = false;
    return Revisar();
}

void TecleoFecha::Retroceso()
{
    pasoSolo_ = false;
    switch (modo_) {
    case Modo::Digitando: digitos_.chop(1); return;
    case Modo::Llena:
        // Closing emptied digitos_, so the year is rebuilt from its value, padded to four digits:
        // 2026 becomes "2026" and then "202".
        digitos_ = QString::number(secciones_[size_t(actual_)].valor).rightJustified(4, QLatin1Char('0'));
        digitos_.chop(1);
        secciones_[size_t(actual_)].tecleada = false;
        modo_ = Modo::Digitando;
        return;
    case Modo::Marcada:
        if (llegoTecleando_ && actual_ > 0) {
            --actual_;
            // The mode stays Marcada, so a second Retroceso empties the earlier section rather
            // than going back further.
            llegoTecleando_ = false;
            return;
        }
        Borrar();
        return;
    }
}

void TecleoFecha::Borrar()
{
    pasoSolo_ = false;
    digitos_.clear();
    modo_ = Modo::Digitando;
    secciones_[size_t(actual_)].tecleada = false;
}

bool TecleoFecha::CerrarActual()
{
    // A section that is only marked closes without counting as typed, so passing over it keeps the
    // shown value.
    if (modo_ != Modo::Digitando) return true;
    const int valor = ValorCerrado(actual_, digitos_);
    // On failure the digits and the mode stay as they were, and the section remains half typed.
    if (valor < 0) return false;
    secciones_[size_t(actual_)] = {valor, true};
    digitos_.clear();
    modo_ = Modo::Marcada;
    return true;
}

TecleoFecha::Paso TecleoFecha::Revisar() const
{
    for (int i = 0; i < Secciones(); ++i)
        if (!secciones_[size_t(i)].tecleada) return Paso::Sigue;
    return Componer().isValid() ? Paso::Fecha : Paso::Rechazo;
}

bool TecleoFecha::Tecleado() const
{
    if (modo_ == Modo::Digitando) return true;
    for (int i = 0; i < Secciones(); ++i)
        if (secciones_[size_t(i)].tecleada) return true;
    return false;
}

int TecleoFecha::DiaAMostrar() const
{
    // Counting from the end finds year and month both with and without a day section.
    const int anio = secciones_[size_t(Secciones() - 1)].valor;
    const int mes = secciones_[size_t(Secciones() - 2)].valor;
    const int dias = QDate(anio, mes, 1).daysInMonth();
    // Shown day 31 with month 04 gives 30. daysInMonth() is 0 for an invalid year or month, and
    // then the shown day is kept.
    return dias > 0 ? std::min(mostrada_.day(), dias) : mostrada_.day();
}

QDate TecleoFecha::Componer() const
{
    // Sin fecha, lo no tecleado no tiene valor: la fecha se teclea entera.
    if (sinFecha_)
        for (int i = 0; i < Secciones(); ++i)
            if (!secciones_[size_t(i)].tecleada) return {};
    const int anio = secciones_[size_t(Secciones() - 1)].valor;
    const int mes = secciones_[size_t(Secciones() - 2)].valor;
    // A typed day is not shortened, so 31/04 fails isValid() below. In "mm/yyyy" the day always
    // comes from the shown date.
    const int dia = conDia_ && secciones_[0].tecleada ? secciones_[0].valor : DiaAMostrar();
    const QDate fecha(anio, mes, dia);
    if (!fecha.isValid() || fecha < minima_ || fecha > maxima_) return {};
    return fecha;
}

QDate TecleoFecha::AlSalir() const
{
    // Closing a copy lets this method stay const and leaves the typing state untouched. An emptied
    // section cannot close, so it gives a null date; with nothing typed, mostrada_ returns as it
    // is.
    TecleoFecha cerrado(*this);
    if (!cerrado.CerrarActual()) return {};
    return cerrado.Tecleado() ? cerrado.Componer() : mostrada_;
}

QString TecleoFecha::TextoSeccion(int seccion) const
{
    if (seccion == actual_ && modo_ == Modo::Digitando) return digitos_;
    const Tipo tipo = TipoDe(seccion);
    const int largo = tipo == Tipo::Anio ? 4 : 2;
    const Parte& propia = secciones_[size_t(seccion)];
    // La marca de fecha vacía no se muestra: sin fecha, lo no tecleado queda en blanco.
    if (sinFecha_ && !propia.tecleada) return QString(largo, QLatin1Char(' '));
    const int valor = tipo == Tipo::Dia && !propia.tecleada ? DiaAMostrar() : propia.valor;
    return QString::number(valor).rightJustified(largo, QLatin1Char('0'));
}

QString TecleoFecha::Texto() const
{
    QStringList partes;
    for (int i = 0; i < Secciones(); ++i) partes << TextoSeccion(i);
    return partes.join(QLatin1Char('/'));
}

int TecleoFecha::InicioSeccion(int seccion) const
{
    int inicio = 0;
    // Lengths are measured because a half-typed section is not padded: in "15/1/2026" the year
    // starts at 5, not 6.
    for (int i = 0; i < seccion; ++i) inicio += int(TextoSeccion(i).size()) + 1;
    return inicio;
}

int TecleoFecha::LargoSeccion(int seccion) const { return int(TextoSeccion(seccion).size()); }

int TecleoFecha::SeccionEn(int posicion) const
{
    // The position just after a section still belongs to it: in "15/01/2026", 0 to 2 is the day, 3
    // to 5 the month and the rest the year.
    for (int i = 0; i + 1 < Secciones(); ++i)
        if (posicion <= InicioSeccion(i) + LargoSeccion(i)) return i;
    return Secciones() - 1;
}

QDate LeerFechaTecleada(const QDate& mostrada, bool conDia, QStringView teclas, const QDate& maxima)
{
    TecleoFecha tecleo(mostrada, conDia, 0, TecleoFecha::Minima(), maxima);
    for (const QChar tecla : teclas) {
        TecleoFecha::Paso paso = TecleoFecha::Paso::Sigue;
        if (tecla.isDigit()) {
            paso = tecleo.Digito(tecla.digitValue());
        } else if (tecla == u'/') {
            paso = tecleo.Barra();
        } else if (tecla == u'\b') {
            tecleo.Retroceso();
        } else if (tecla == u'\t') {
            // En la última sección el tabulador sale del selector.
            if (tecleo.Seccion() + 1 >= tecleo.Secciones()) return tecleo.AlSalir();
            paso = tecleo.IrASeccion(tecleo.Seccion() + 1);
        }
        // The first refusal ends the reading, but Paso::Fecha does not, since a later "\b" may
        // still correct the year. Other characters leave paso as Sigue and are ignored.
        if (paso == TecleoFecha::Paso::Rechazo) return {};
    }
    return tecleo.AlSalir();
}

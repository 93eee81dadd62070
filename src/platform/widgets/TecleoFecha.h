#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>

// Lo tecleado en un selector de fecha ("dd/mm/yyyy" o "mm/yyyy"), sección por sección: es
// el modelo del selector, y lo que se guarda sale de él y no de lo que el control acomode
// por el camino. Parte de la fecha que se veía al empezar a teclear.
//
// Un dígito llena la sección marcada y, cuando ya no admite otro ("28", "5" como día, "2"
// como mes, cuatro dígitos de año), pasa solo a la siguiente. La barra "/" cierra una sección
// a medias ("1" como mes) y pasa a la siguiente; tras un paso solo no hace nada. Al salir del
// selector, por donde sea, la sección a medias se cierra igual que con la barra: "15/1" sobre
// 29/05/2026 da 15/01/2026. Un día no tecleado se acorta al mes tecleado (29/02/2028 con el
// año 2027 da 28/02/2027); uno tecleado que el mes no tiene se rechaza. Sobre la marca de
// fecha vacía (01/01/1900) no hay fecha que completar: lo no tecleado se ve en blanco y la
// fecha a medias se rechaza.
class TecleoFecha {
public:
    // Lo que deja una tecla: sigue el tecleo, todas las secciones quedaron tecleadas y dan
    // Fecha(), o se rechaza (un dígito que no cabe, una sección o una fecha que no existe).
    enum class Paso { Sigue, Fecha, Rechazo };

    TecleoFecha() = default;
    // conDia: "dd/mm/yyyy"; sin día, "mm/yyyy". Empieza con la sección "seccion" marcada. Una
    // fecha fuera de [minima, maxima] se rechaza.
    TecleoFecha(const QDate& mostrada, bool conDia, int seccion = 0, const QDate& minima = Minima(),
                const QDate& maxima = Maxima());

    Paso Digito(int digito);
    Paso Barra();
    // Pasa a otra sección, cerrando la que quedó a medias; marcada entera.
    Paso IrASeccion(int seccion);
    // Retroceso: borra el último dígito tecleado de la sección; con la sección marcada entera
    // vuelve a la anterior si a ésta se llegó tecleando ("20/02" y Retroceso corrige el mes),
    // y si no la deja vacía para teclearla de nuevo.
    void Retroceso();
    // Deja vacía la sección actual.
    void Borrar();

    // Lo tecleado leído como al salir del selector (y la fecha que dio Paso::Fecha): la
    // fecha, o nula si se rechaza.
    QDate AlSalir() const;
    bool Tecleado() const;
    const QDate& Mostrada() const { return mostrada_; }

    int Secciones() const { return conDia_ ? 3 : 2; }
    int Seccion() const { return actual_; }
    // La sección que contiene esa posición del texto.
    int SeccionEn(int posicion) const;
    // Lo que se ve, y qué se marca en ello: la sección entera o el cursor tras sus dígitos.
    QString Texto() const;
    int InicioSeccion(int seccion) const;
    int LargoSeccion(int seccion) const;
    bool Marcada() const { return modo_ == Modo::Marcada; }

    // Lo que un selector admite si su ventana no lo acota: desde la marca de fecha vacía.
    static QDate Minima();
    static QDate Maxima();

private:
    enum class Tipo { Dia, Mes, Anio };
    enum class Modo { Marcada, Digitando, Llena };
    struct Parte {
        int valor = 0;
        bool tecleada = false;
    };

    Tipo TipoDe(int seccion) const;
    // El valor de unos dígitos cerrados en la sección; -1 si no es un valor de ella.
    int ValorCerrado(int seccion, const QString& digitos) const;
    // Cierra la sección a medias con lo tecleado; false si no da un valor.
    bool CerrarActual();
    Paso Revisar() const;
    // La fecha de las secciones: la tecleada o la que se veía, con el día no tecleado acortado.
    QDate Componer() const;
    int DiaAMostrar() const;
    QString TextoSeccion(int seccion) const;

    QDate mostrada_;
    QDate minima_;
    QDate maxima_;
    bool conDia_ = true;
    // Se teclea sobre la marca de fecha vacía: sus valores no se ven ni se guardan.
    bool sinFecha_ = false;
    std::array<Parte, 3> secciones_{};
    int actual_ = 0;
    Modo modo_ = Modo::Marcada;
    QString digitos_;  // los de la sección actual mientras se teclean
    // A la sección actual se llegó tecleando la anterior (Retroceso vuelve a ella).
    bool llegoTecleando_ = false;
    // La sección anterior pasó sola a ésta: la barra que sigue ya está pasada.
    bool pasoSolo_ = false;
};

// Un tecleo entero sobre la fecha que se veía, leído al salir del selector: la fecha que da,
// o nula si se rechaza. Las teclas: dígitos, "/", "\t" (pasa de sección; en la última sale)
// y "\b" (Retroceso).
QDate LeerFechaTecleada(const QDate& mostrada, bool conDia, QStringView teclas,
                        const QDate& maxima = TecleoFecha::Maxima());

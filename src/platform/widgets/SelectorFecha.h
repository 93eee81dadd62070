#pragma once

#include <QDate>
#include <QDateEdit>
#include <QMap>
#include <QPalette>

// El selector de fecha de las ventanas: muestra y recibe "dd/mm/yyyy", abre un
// calendario y guarda 01/01/1900 cuando no tiene fecha (la marca de fecha vacía), que no
// se ve mientras el selector no tiene el foco.
// Su evento Change es la señal dateChanged de QDateEdit. Los dígitos tecleados llenan la
// fecha sección por sección sin elegir antes ninguna con el ratón; la barra "/" cierra una
// sección de un dígito ("5/3/2027") y no salta nada tras una sección completa ("28/02/2027").
//
// Lo tecleado da exactamente la fecha tecleada o se rechaza a la vista: un dígito que no
// cabe, un día que el mes no tiene (31/04, 29/02/2027) o una sección a medias al salir
// ("202" como año) muestran "La fecha registrada es incorrecta." y el selector vuelve a la
// fecha que tenía antes de teclear. El 29/02/2028 tecleado en orden queda 29/02/2028. Cuenta
// lo tecleado y no lo que Qt muestra mientras tanto: Qt acorta el día al mes que se ve (29
// sobre un 28/02/2027 da 28, 31 sobre abril da 30) y cierra un "3" sobre febrero.
// Alt+letra de un botón no saca el foco del selector: lo tecleado se revisa antes igual que
// al salir, y si se rechaza el botón no se pulsa. Retroceso tras el salto a la sección siguiente
// vuelve a la sección recién tecleada ("20/02", Retroceso, "01/2027" da 20/01/2027).
class SelectorFecha : public QDateEdit {
    Q_OBJECT

public:
    explicit SelectorFecha(QWidget* padre = nullptr);

    QDate Fecha() const;
    void FijarFecha(const QDate& fecha);
    // La fecha como texto "dd/mm/yyyy", y su escritura desde un texto de esa forma (un
    // texto que no es una fecha deja la marca de fecha vacía).
    QString Texto() const;
    void FijarTexto(const QString& texto);
    // Pone la marca de fecha vacía.
    void Vaciar();
    bool Vacio() const;
    // Una fecha que sólo se muestra (la de un documento, siempre la de hoy): de sólo lectura,
    // sin calendario ni flechas y en el gris de lo que no se edita.
    void FijarSoloLectura(bool soloLectura);

protected:
    bool event(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    bool focusNextPrevChild(bool siguiente) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool TextoAMedias() const;
    bool TecleoEsLaFecha() const;
    QDate FechaTecleada() const;
    bool AplicarTecleo();
    void AnotarDigito(Section seccion, const QString& digitos);
    bool VolverSeccionTecleada();
    void CerrarTecleo();
    void OlvidarDigitos();
    void RechazarTecleo();
    void MostrarTexto();

    bool focoConRaton_ = false;
    bool enTecla_ = false;
    // El último dígito completó su sección y pasó solo a la siguiente.
    bool saltoSolo_ = false;
    // La última tecla (un dígito o la barra) pasó a esta sección desde la anterior.
    bool saltoTecleado_ = false;
    // El atajo que se rechazó con lo tecleado llega después como tecla: no se escribe.
    bool atajoRechazado_ = false;
    int rechazos_ = 0;
    // La fecha antes de teclear: a ella vuelve un tecleo rechazado.
    QDate anterior_;
    // El valor de cada sección que se terminó de teclear.
    QMap<int, int> tecleado_;
    // Los dígitos tecleados de la sección que aún no se completa.
    QString digitos_;
    Section seccionDigitos_ = NoSection;
    // El día "3" que Qt cerró por el mes mostrado espera su segundo dígito.
    bool diaPendiente_ = false;
    // La paleta propia del texto, y si ahora lo oculta por no tener fecha.
    QPalette paletaLinea_;
    bool textoOculto_ = false;
};

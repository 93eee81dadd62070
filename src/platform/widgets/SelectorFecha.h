#pragma once

#include "platform/widgets/TecleoFecha.h"

#include <QDate>
#include <QDateEdit>
#include <QPalette>

// El selector de fecha de las ventanas: muestra y recibe "dd/mm/yyyy", abre un
// calendario y guarda 01/01/1900 cuando no tiene fecha (la marca de fecha vacía), que no
// se ve mientras no se teclee sobre ella, tenga o no el foco. Una fecha puesta por el
// programa se ve siempre, también con las señales del selector bloqueadas.
// Su evento Change es la señal dateChanged de QDateEdit.
//
// Lo tecleado es del selector (TecleoFecha, que dice cómo se lee): da exactamente la fecha
// tecleada o se rechaza a la vista con "La fecha registrada es incorrecta." y el selector
// vuelve a la fecha que tenía antes de teclear. Se lee igual por donde se salga: el
// tabulador, un clic en otro campo, el Alt+letra de un botón (que no se pulsa si se rechaza),
// Enter (que la ventana no recibe si se rechaza) o el cierre de la ventana (que no se cierra
// si se rechaza). Qt sólo muestra el texto: sus acomodos por el camino (el día acortado al
// mes que se ve) no cuentan.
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
    void wheelEvent(QWheelEvent* evento) override;
    bool focusNextPrevChild(bool siguiente) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool ConDia() const;
    // Empieza a teclear sobre la fecha que el selector tiene ahora.
    void EmpezarTecleo(int seccion);
    // Una fecha que llegó por otro camino (el programa, el calendario, la rueda) deja atrás
    // lo tecleado sobre la anterior.
    void SeguirFecha();
    void Atender(TecleoFecha::Paso paso);
    // Lo tecleado leído al salir: queda la fecha tecleada (true) o se rechaza a la vista.
    bool CerrarTecleo();
    void AplicarFecha(const QDate& fecha);
    void RechazarTecleo();
    // Las flechas y la rueda cambian la sección marcada a partir de la fecha ya leída.
    template <typename Paso>
    void CambiarSeccion(Paso paso);
    bool SinFechaNiTecleo() const;
    void MostrarTecleo();
    void MostrarTexto();

    TecleoFecha tecleo_;
    // La fecha del selector cuando empezó o aplicó lo tecleado.
    QDate fechaTecleo_;
    // El foco llegó con un clic, que marca la primera sección y no la del clic.
    bool focoConRaton_ = false;
    // El atajo que se rechazó con lo tecleado llega después como tecla: no se escribe.
    bool atajoRechazado_ = false;
    // La paleta propia del texto, y si ahora lo oculta por no tener fecha.
    QPalette paletaLinea_;
    bool textoOculto_ = false;
};

#pragma once

#include <QDateEdit>

// El selector de fecha de las ventanas: muestra y recibe "dd/mm/yyyy", abre un
// calendario y guarda 01/01/1900 cuando no tiene fecha (la marca de fecha vacía).
// Su evento Change es la señal dateChanged de QDateEdit. Los dígitos tecleados llenan la
// fecha sección por sección sin elegir antes ninguna con el ratón.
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

protected:
    void focusInEvent(QFocusEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool focoConRaton_ = false;
};

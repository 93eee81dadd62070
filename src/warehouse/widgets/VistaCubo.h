#pragma once

#include "warehouse/ModeloCubo.h"

#include <QPoint>
#include <QTableView>

class QMimeData;
class TablaCubo;

// El cubo dinámico en la pantalla: la tabla pivoteada con sus títulos anidados. El nombre de
// un campo de encabezado (gris con letra blanca) se arrastra a las filas o a las columnas, o
// se mueve con su menú; la tabla se vuelve a armar sin leer la base.
class VistaCubo : public QTableView {
    Q_OBJECT

public:
    // Lo que lleva un campo arrastrado: su número.
    static constexpr const char* kTipoCampoArrastrado = "application/x-quma-campo-cubo";

    explicit VistaCubo(QWidget* padre = nullptr);

    void Mostrar(ModeloCubo cubo);
    void Vaciar();
    const ModeloCubo& Cubo() const;
    bool Vacio() const;
    void MoverCampo(int campo, EjeCubo eje, int posicion);
    // Dónde cae un campo soltado sobre esa celda; false si ahí no cae ninguno.
    bool DestinoCampo(int fila, int columna, EjeCubo& eje, int& posicion) const;

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void Rearmar();
    void MenuCampo(const QPoint& posicion);
    int CampoEn(const QPoint& posicion) const;

    TablaCubo* tabla_;
    QPoint inicioArrastre_;
    int campoArrastre_ = -1;
};

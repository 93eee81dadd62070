#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class BusquedaEnPausa;
class Grilla;
class QCheckBox;
class QTimer;
struct SentenciaLista;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
struct ColumnasBusqueda;
struct EntradaColumna;

// La barra de búsqueda de una lista: el combo de columnas, una caja o tres cajas en su
// lugar y el botón "?". La casilla de búsqueda automática (ChkBus) es de la ventana, que
// puede tener varias barras con una sola casilla.
//
// Contrato:
// - Cada carácter tecleado en una caja pasa a mayúsculas y sin comillas (' " ` ´); ningún
//   otro se rechaza. Lo pegado entra entero ("O'HIGGINS"). El texto es literal: quien arma
//   la sentencia lo enlaza y lo escapa.
// - Bandera de tecleo: cualquier carácter tecleado en una caja (Enter y el retroceso
//   incluidos, las flechas y las teclas de función no) la levanta; sólo OlvidarTecleo la
//   baja. Las barras de una ventana la comparten con CompartirTecleo.
// - buscar() se emite con un clic en "?", con Enter en una caja (sólo con la bandera
//   levantada) y, con la bandera levantada y la casilla marcada, cuando el texto de una caja
//   cambió y el tecleo hace una pausa (BusquedaEnPausa.h): una vez por pausa o por pegado, no
//   por tecla. La ventana abre la base, arma la sentencia con Columna() y los textos y carga.
// - En una caja: arriba va al combo, abajo a la grilla de la barra, F2 da vuelta la casilla
//   (la ventana guarda la preferencia en su toggled). En el combo, Enter va a la caja.
// - Elegir una entrada del combo emite columnaElegida; sin predicado propio la ventana
//   decide qué cajas se ven (MostrarCajas); con FijarTresCajas la barra lo hace sola.
// - La búsqueda automática nunca se lleva una tecla: su aviso de lista vacía (Cargar) espera
//   a que el usuario deje de teclear y después le devuelve la caja sin texto seleccionado.
//   Enter busca y avisa en el momento.
// - enfocada() se emite cuando un control de la barra toma el foco.
class BarraLista : public QObject {
    Q_OBJECT

public:
    // Los nombres de los controles (objectName), los que usan las pruebas.
    struct Nombres {
        const char* combo;
        const char* caja;
        std::array<const char*, 3> cajas;
        const char* boton;
    };

    // Crea los controles sin padre: la ventana los pone en su disposición.
    BarraLista(const Nombres& nombres, QCheckBox* interruptor, QObject* padre);

    QComboBox* Combo() const { return combo_; }
    QLineEdit* Caja() const { return caja_; }
    QLineEdit* Caja(int i) const { return cajas_[size_t(i)]; }
    QPushButton* Boton() const { return boton_; }
    // El combo, la caja y las tres cajas, en ese orden.
    QList<QWidget*> Controles() const;

    void FijarGrilla(Grilla* grilla) { grilla_ = grilla; }
    void FijarTresCajas(std::function<bool(const QString& entrada)> tres) { tres_ = std::move(tres); }
    void CompartirTecleo(const BarraLista& otra) { tecleado_ = otra.tecleado_; }

    // Llena el combo y elige la entrada inicial (lo que emite columnaElegida).
    void LlenarColumnas(const QStringList& entradas, int inicial);
    // Con las entradas de la familia (FamiliaListas.h): cada entrada dice sus cajas, y la
    // inicial es la de la lista salvo que se dé otra (-1: la de la lista).
    void LlenarColumnas(const ColumnasBusqueda& columnas, int inicial = -1);
    // La entrada elegida de las de la familia; nullptr sin entrada o si el combo se llenó con textos.
    const EntradaColumna* Entrada() const;
    // La casilla de búsqueda automática está marcada.
    bool Automatica() const;
    void MostrarCajas(bool tres);
    bool TresCajasVisibles() const;

    QString Columna() const;
    QString Texto() const;
    std::array<QString, 3> Textos() const;

    bool Tecleado() const { return *tecleado_; }
    // Los selectores no tienen bandera de tecleo: Enter y los cambios buscan desde el principio.
    void SinTecleo() { *tecleado_ = true; }
    // Antes de vaciar las cajas: así vaciarlas no busca (y no queda aviso pendiente).
    void OlvidarTecleo();

    // Carga la grilla de la barra con CargarGrilla (base ya abierta). El aviso de lista vacía
    // se muestra en el momento, salvo en una búsqueda automática (arriba).
    void Cargar(Grilla* grilla, const SentenciaLista& sentencia, int campos, const QString& avisoVacio, bool preguntar);

    // Corre ya la búsqueda automática que esperaba la pausa del tecleo, si había una.
    void BuscarPendiente();

    // Vacía el combo y las cajas (sin buscar si la bandera está baja).
    void Limpiar();
    void Colorear(quint32 color);
    void Habilitar(bool habilitada);
    // A la caja única si se ve; si no, a la primera de las tres si se ve.
    bool EnfocarCaja();

signals:
    void buscar();
    void columnaElegida(const QString& entrada);
    void enfocada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool TeclaCaja(int tecla, const QString& texto);
    void BuscarAutomatica();
    void AvisarListaVacia();

    QComboBox* combo_;
    QLineEdit* caja_;
    std::array<QLineEdit*, 3> cajas_;
    QPushButton* boton_;
    QCheckBox* interruptor_;
    Grilla* grilla_ = nullptr;
    std::function<bool(const QString&)> tres_;
    const ColumnasBusqueda* columnas_ = nullptr;
    std::shared_ptr<bool> tecleado_ = std::make_shared<bool>(false);
    bool buscandoSola_ = false;  // una búsqueda automática en curso
    QString vacioPendiente_;     // el aviso de la última búsqueda automática sin filas
    QTimer* avisoVacio_;
    BusquedaEnPausa* pausa_;
};

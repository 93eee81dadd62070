#pragma once

#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class MedidaTexto;
class ModeloGrilla;

// La grilla de todas las listas y editores. Sigue el modelo de la grilla de siempre:
// filas y columnas numeradas desde 0 con las fijas al principio (la fila 0 de una lista
// es su fila de títulos y las filas de datos son 1 a Filas() - 1), texto por celda,
// anchos en twips (15 twips = 1 píxel; 0 oculta la columna), alineación, colores y letra
// por celda, selección por fila entera y los colores de la grilla. Los colores son
// números azul-verde-rojo o colores del sistema (shared/Colores.h) y se leen tal como se
// dieron: el color de selección que una ventana fija es el estado de la grilla.
//
// La primera fila fija se dibuja como los títulos de las columnas y la primera columna
// fija como los rótulos de las filas. Las filas y columnas fijas, y las primeras columnas
// que la ventana pide a la vista (el código y el nombre de un suministro), quedan siempre a
// la vista junto a su fila o su columna: al desplazar la grilla se dibujan en su lugar, con
// la misma forma de las filas, sobre lo que pasa por debajo.
class Grilla : public QTableView {
    Q_OBJECT

public:
    // Cuándo se pinta la fila actual con los colores de selección.
    enum class Resaltado { Nunca, Siempre, ConFoco };

    explicit Grilla(QWidget* padre = nullptr);
    ~Grilla() override;

    // --- Forma. Las filas y columnas fijas nunca superan a las filas y columnas.
    int Filas() const;
    void FijarFilas(int filas);
    int Columnas() const;
    void FijarColumnas(int columnas);
    int FilasFijas() const;
    void FijarFilasFijas(int filas);
    int ColumnasFijas() const;
    void FijarColumnasFijas(int columnas);
    // Las primeras columnas que quedan a la vista al desplazar la grilla a la derecha, como
    // las fijas pero con el aspecto de las demás. Nunca tapan más de la mitad de lo visible.
    int ColumnasALaVista() const;
    void FijarColumnasALaVista(int columnas);
    // La columna de la grilla cuyo título está en ese punto de la cabecera (-1 ninguna).
    int ColumnaDeTitulo(const QPoint& punto) const;
    // Lo que queda a la vista cuenta en dónde se ve cada celda y en cuál cae el ratón.
    QModelIndex indexAt(const QPoint& punto) const override;
    QRect visualRect(const QModelIndex& indice) const override;
    void scrollTo(const QModelIndex& indice, ScrollHint pista = EnsureVisible) override;

    // --- Texto de las celdas; fuera de la grilla se lee "" y no se escribe nada.
    QString Texto(int fila, int columna) const;
    void FijarTexto(int fila, int columna, const QString& texto);

    // Agrega una fila al final con esos textos desde la columna 0 (los que sobran se
    // descartan); con "antesDe" la inserta en esa posición.
    void AgregarFila(const QStringList& textos = {}, int antesDe = -1);
    // Agrega muchas filas de una vez (los cargadores de consultas).
    void AgregarFilas(std::vector<QStringList>&& filas);
    void QuitarFila(int fila);

    // --- Celda actual. Sin celda de datos actual, Fila() es FilasFijas() - 1 (la fila de
    // títulos en una lista). Fijar una fila fija o inexistente deja la grilla sin fila actual.
    int Fila() const;
    void FijarFila(int fila);
    int Columna() const;
    void FijarColumna(int columna);

    // --- Columnas. Los anchos se dan en twips medidos para la letra de siempre (Tahoma
    // 8 pt); en pantalla se escalan por la letra de la grilla y una columna visible nunca
    // queda más angosta que su título ni que los códigos de sus primeras filas.
    int AnchoColumna(int columna) const;  // twips
    void FijarAnchoColumna(int columna, int twips);
    // Píxeles en que se muestra un ancho en twips con la letra de la grilla.
    int PixelesAncho(int twips) const;
    // Lo que la celda muestra: su texto entero (una descripción que no cabe a lo ancho, en
    // los renglones de su fila) o, si no cabe, su comienzo terminado en "…".
    QString TextoVisible(int fila, int columna) const;
    // Alineación de la columna; sin alineación fijada, los números van a la derecha y
    // los textos a la izquierda, centrados en alto.
    Qt::Alignment AlineacionColumna(int columna) const;
    void FijarAlineacionColumna(int columna, Qt::Alignment alineacion);

    // --- Celdas. Un color 0 es "sin color propio": la celda toma el de la grilla.
    quint32 ColorFondoCelda(int fila, int columna) const;
    void FijarColorFondoCelda(int fila, int columna, quint32 color);
    quint32 ColorTextoCelda(int fila, int columna) const;
    void FijarColorTextoCelda(int fila, int columna, quint32 color);
    bool NegritaCelda(int fila, int columna) const;
    void FijarNegritaCelda(int fila, int columna, bool negrita);
    double TamanoFuenteCelda(int fila, int columna) const;  // puntos; 0: el de la grilla
    void FijarTamanoFuenteCelda(int fila, int columna, double puntos);
    Qt::Alignment AlineacionCelda(int fila, int columna) const;  // 0: la de la columna
    void FijarAlineacionCelda(int fila, int columna, Qt::Alignment alineacion);

    // --- Colores de la grilla.
    quint32 ColorFondo() const;  // celdas
    void FijarColorFondo(quint32 color);
    quint32 ColorFondoFijo() const;  // celdas fijas
    void FijarColorFondoFijo(quint32 color);
    quint32 ColorSeleccion() const;  // fondo de la fila actual: el estado de la grilla
    void FijarColorSeleccion(quint32 color);
    quint32 ColorTextoSeleccion() const;
    void FijarColorTextoSeleccion(quint32 color);
    quint32 ColorFondoVacio() const;  // el área más allá de las celdas
    void FijarColorFondoVacio(quint32 color);
    void FijarColorLineas(quint32 color);       // líneas entre celdas
    void FijarColorLineasFijas(quint32 color);  // líneas entre celdas fijas
    void FijarColorBorde(quint32 color);        // borde alrededor de las celdas

    void FijarModoResaltado(Resaltado modo);

    // --- Un aviso escrito en la grilla mientras tiene columnas y ninguna fila de datos: una
    // lista vacía dice por qué. AvisoVisible() es el que se ve ahora ("" si ninguno).
    void FijarAvisoSinFilas(const QString& aviso);
    QString AvisoVisible() const;

    // --- Celdas combinadas: con la combinación activa, las celdas vecinas de igual texto
    // de las columnas marcadas se muestran como una sola.
    bool CombinarCeldas() const;
    void FijarCombinarCeldas(bool combinar);
    bool CombinarColumna(int columna) const;
    void FijarCombinarColumna(int columna, bool combinar);

    // --- Exportación con F5. El programa registra una vez quién exporta; una grilla
    // exportable llama a ese manejador con ella misma y el título de su ventana cuando se
    // pulsa F5 teniendo el foco (además de emitir keyDown como con cualquier tecla).
    using ManejadorExportacion = std::function<void(Grilla& grilla, const QString& titulo)>;
    static void RegistrarExportacion(ManejadorExportacion manejador);
    void FijarExportable(bool exportable);
    // El título de la ventana que contiene la grilla.
    QString TituloVentana() const;

signals:
    // Los eventos de la grilla de siempre, con filas y columnas de la grilla.
    void cellClicked(int fila, int columna);        // Click (-1 fuera de las celdas)
    void cellDoubleClicked(int fila, int columna);  // DblClick
    void currentCellChanged(int fila, int columna, int filaAnterior, int columnaAnterior);
    void keyDown(int tecla, Qt::KeyboardModifiers modificadores);  // antes de que la grilla se mueva
    void keyUp(int tecla, Qt::KeyboardModifiers modificadores);
    void mouseDown(Qt::MouseButton boton, int fila, int columna);
    void mouseMoved(int fila, int columna);
    void focusIn();   // GotFocus
    void focusOut();  // LostFocus

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool viewportEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class DelegadoGrilla;
    friend class CabeceraGrilla;
    // Las secciones de la vista (sin la primera fila o columna fija, que son las cabeceras)
    // que no se desplazan en esa dirección, y la que queda en ese punto (-1 ninguna).
    int SeccionesQuietas(Qt::Orientation orientacion) const;
    int SeccionQuietaEn(Qt::Orientation orientacion, int posicion) const;
    int FilaEn(int y) const;
    int ColumnaEn(int x) const;
    void PintarQuietas();
    void DejarDesplazar();
    void AplicarColores();
    void AplicarAnchos();
    // Ensancha las columnas que no alcanzan para el texto de las filas medidas desde "desde".
    void MedirFilas(int desde, int hasta);
    void AplicarAnchoColumna(int columna);
    // Los píxeles de cada columna: su ancho escalado, su mínimo y el espacio visible.
    void RepartirAnchos();
    void AjustarAlEspacio(std::vector<int>& pixeles, int disponible) const;
    void RepartirSobrante(std::vector<int>& pixeles, int sobrante) const;
    void CederHolgura(std::vector<int>& pixeles, int disponible) const;
    void NivelarRecortadas(std::vector<int>& pixeles) const;
    // Una descripción que no cabe en el ancho de su columna se parte en renglones en sus
    // espacios y su fila crece en alto. Ajusta las filas [desde, hasta), o todas si cambiaron
    // los anchos; una grilla oculta las ajusta al mostrarse.
    void AjustarAltos(int desde, int hasta);
    // Anota, por columna, un ancho en que caben seguro los textos de esas filas.
    void AnotarTopes(int desde, int hasta);
    int AltoFila(int fila) const;
    // Los renglones con que se ve una celda en una caja de ese tamaño y si se lee entera.
    struct Renglones {
        QStringList lineas;
        bool entero = true;
    };
    Renglones RenglonesCelda(int fila, int columna, const QFont& letra, const QSize& caja) const;
    bool Partible(int fila, int columna) const;
    QFont LetraCelda(int fila, int columna) const;
    MedidaTexto& Medida(const QFont& letra) const;
    int MargenAlto() const;
    int RenglonesEnAlto(const QFont& letra, int alto) const;
    // Lo que mide el texto de un código o título (0 para una descripción), y el de cualquiera.
    int AnchoTextoCelda(int fila, int columna) const;
    int AnchoTextoEntero(int fila, int columna) const;
    // Los márgenes con que la cabecera dibuja un título: lo que le queda del ancho lo muestra.
    int MargenTitulo() const;
    // El ancho más angosto que deja enteros los títulos y códigos de una columna.
    int AnchoJusto(int columna) const;
    void AplicarCabeceras();
    int FilaDeIndice(const QModelIndex& indice) const;
    int ColumnaDeIndice(const QModelIndex& indice) const;
    QModelIndex IndiceDe(int fila, int columna) const;
    void ActualizarRaton(const QPoint& posicion);

    std::unique_ptr<ModeloGrilla> modelo_;
    std::vector<int> anchos_;      // twips por columna
    std::vector<int> minimos_;     // píxeles que el título y los códigos piden
    std::vector<int> codigos_;     // píxeles que piden los códigos de las filas medidas
    std::vector<int> contenidos_;  // píxeles de la descripción más larga de las filas medidas
    // Columnas con descripciones en sus primeras filas: las que toman el ancho que sobra.
    std::vector<bool> descriptivas_;
    // El ancho para el texto de cada columna de descripciones con que se ajustaron los altos.
    std::vector<int> anchosAltos_;
    std::vector<qreal> topes_;  // por columna, el ancho en que caben seguro sus textos con espacios
    bool hayAltas_ = false;     // alguna fila creció (o pudo crecer y aún no se revisó)
    // Las medidas de las letras de la grilla, guardadas para medir muchas celdas.
    mutable std::vector<std::pair<QFont, std::unique_ptr<MedidaTexto>>> medidas_;
    double escala_ = 1.0;  // letra de la grilla frente a la de siempre
    bool repartiendo_ = false;
    std::vector<Qt::Alignment> alineaciones_;  // por columna; 0 general
    std::vector<bool> combinables_;
    quint32 colorFondo_;
    quint32 colorFondoFijo_;
    quint32 colorSeleccion_;
    quint32 colorTextoSeleccion_;
    quint32 colorFondoVacio_;
    quint32 colorLineas_;
    quint32 colorLineasFijas_;
    quint32 colorBorde_;
    Resaltado resaltado_ = Resaltado::Siempre;
    bool combinar_ = false;
    bool exportable_ = false;
    int columnasALaVista_ = 0;
    QString avisoSinFilas_;
    int filaRaton_ = -1;
    int columnaRaton_ = -1;
};

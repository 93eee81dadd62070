#include "platform/widgets/Grilla.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Moneda.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int kTwipsPorPixel = 15;
constexpr int kAnchoInicial = 960;  // twips, el ancho de columna de siempre

// Los anchos de las columnas se midieron con Tahoma 8 pt a 96 ppp, cuyas letras miden en
// promedio unos 5,7 píxeles; con una letra más ancha las columnas crecen en proporción.
constexpr double kPromedioLetraOriginal = 5.7;
// Las primeras filas de datos que miden sus columnas (una lista larga no se recorre entera).
constexpr int kFilasMedidas = 50;
// Espacio a cada lado del texto de una celda, y la línea que la cierra.
constexpr int kMargenCelda = 3;
// Lo que un título pide además de los márgenes con que lo dibuja la cabecera, como la
// celda pide su línea; la columna le deja además un respiro, que sólo cede para no
// recortar una descripción.
constexpr int kHolguraTitulo = 2;
constexpr int kRespiroTitulo = 4;

double EscalaLetra(const QFont& letra)
{
    static const QString kAlfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double promedio = QFontMetricsF(letra).horizontalAdvance(kAlfabeto) / kAlfabeto.size();
    return std::max(1.0, promedio / kPromedioLetraOriginal);
}

// Un código: una sola palabra corta (códigos, siglas, "Urbano"). Las descripciones largas
// no ensanchan su columna: se recortan con "…".
bool EsCodigo(const QString& texto)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty() || limpio.size() > 20) return false;
    return std::none_of(limpio.cbegin(), limpio.cend(), [](QChar c) { return c.isSpace(); });
}

// Una descripción: texto que no es un número ni un código ("Solución inyectable").
bool EsDescripcion(const QString& texto)
{
    return !texto.trimmed().isEmpty() && !EsCodigo(texto) && !NumeroMostrado(texto);
}

// Una cantidad repartida entre las columnas en proporción a sus partes ("suma" es la de todas);
// lo que el redondeo deja va en orden, sin pasar de la parte de cada una.
std::vector<qint64> RepartirProporcional(const std::vector<int>& partes, qint64 suma, qint64 cantidad)
{
    std::vector<qint64> dado(partes.size(), 0);
    qint64 repartido = 0;
    for (size_t columna = 0; columna < partes.size(); ++columna) {
        dado[columna] = partes[columna] * cantidad / suma;
        repartido += dado[columna];
    }
    for (size_t columna = 0; columna < partes.size() && repartido < cantidad; ++columna) {
        const qint64 extra = std::min<qint64>(partes[columna] - dado[columna], cantidad - repartido);
        dado[columna] += extra;
        repartido += extra;
    }
    return dado;
}

// El texto que cabe en ese ancho: entero, o su comienzo con "…"; nunca se corta por la izquierda.
QString Recortar(const QFont& letra, const QString& texto, int ancho)
{
    return QFontMetrics(letra).elidedText(texto, Qt::ElideRight, std::max(ancho, 0));
}

}  // namespace

// Decide si un texto cabe en un ancho casi sin formarlo: suma el avance de cada letra y el
// ajuste de cada par de letras vecinas (el kerning), medidos una vez, y sólo mide el texto
// formado cuando la suma queda a un píxel del borde. Medir cada descripción de una lista larga
// costaba más que cargarla. Se mide con fracciones, como el recorte con "…".
class MedidaTexto {
public:
    explicit MedidaTexto(const QFont& letra) : medidas_(letra) { avances_.fill(-1); }

    bool Cabe(const QString& texto, qreal ancho)
    {
        const qreal suma = Sumar(texto);
        if (suma >= 0 && Holgado(suma) <= ancho) return true;
        if (suma > ancho + 1) return false;
        return Exacto(texto) <= ancho;
    }

    // Un ancho en que el texto cabe seguro, sin medirlo entero.
    qreal Tope(const QString& texto)
    {
        const qreal suma = Sumar(texto);
        return suma < 0 ? std::numeric_limits<qreal>::max() : Holgado(suma);
    }

    // En cuántos renglones se parte una descripción en sus espacios para caber en ese ancho, y
    // cuáles son si se piden. Una palabra más ancha que la columna se parte donde llega al
    // borde: se lee entera igual. Los renglones se deciden por la suma de sus letras, sin
    // formar cada uno: una lista de miles de nombres largos se parte en un momento.
    int Partir(const QString& texto, int ancho, QStringList* renglones = nullptr)
    {
        if (Sumar(texto) < 0) return PartirMidiendo(texto, ancho, renglones);
        int cuenta = 0;
        qsizetype inicio = -1;  // el comienzo del renglón en curso (-1: ninguno)
        qsizetype fin = 0;      // el fin de su última palabra
        qreal usado = 0;        // lo que mide hasta ahí
        const auto cerrar = [&](qsizetype hasta) {
            ++cuenta;
            if (renglones) *renglones << texto.mid(inicio, hasta - inicio);
        };
        const qsizetype largo = texto.size();
        for (qsizetype i = 0; i < largo;) {
            if (texto[i] == QLatin1Char(' ')) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < largo && texto[j] != QLatin1Char(' ')) ++j;
            if (inicio >= 0) {
                qreal junto = usado;
                for (qsizetype k = fin; k < j; ++k) junto += Avance(texto, k);
                if (Holgado(junto) <= ancho) {
                    usado = junto;
                    fin = j;
                    i = j;
                    continue;
                }
                cerrar(fin);
            }
            inicio = i;
            usado = 0;
            for (qsizetype k = i; k < j; ++k) {
                // La primera letra de un renglón no tiene vecina a la izquierda.
                qreal avance = k == inicio ? avances_[texto[k].unicode()] : Avance(texto, k);
                if (Holgado(usado + avance) > ancho && k > inicio) {
                    cerrar(k);
                    inicio = k;
                    usado = 0;
                    avance = avances_[texto[k].unicode()];
                }
                usado += avance;
            }
            fin = j;
            i = j;
        }
        if (inicio >= 0) cerrar(fin);
        return cuenta;
    }

private:
    // Lo que mide seguro a lo sumo un texto de esa suma.
    static qreal Holgado(qreal suma) { return suma + 1; }

    // -1 con una letra fuera de la tabla (las latinas la llenan).
    qreal Sumar(const QString& texto)
    {
        qreal suma = 0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (texto[i].unicode() >= avances_.size()) return -1;
            suma += Avance(texto, i);
        }
        return suma;
    }

    // Lo que suma la letra i: su avance y su ajuste con la anterior.
    qreal Avance(const QString& texto, qsizetype i)
    {
        const char16_t letra = texto[i].unicode();
        qreal& avance = avances_[letra];
        if (avance < 0) avance = medidas_.horizontalAdvance(texto[i]);
        if (i == 0) return avance;
        const char16_t anterior = texto[i - 1].unicode();
        const quint32 par = (quint32(anterior) << 16) | letra;
        if (const auto ajuste = pares_.constFind(par); ajuste != pares_.cend()) return avance + *ajuste;
        const qreal ajuste = medidas_.horizontalAdvance(texto.mid(i - 1, 2)) - avances_[anterior] - avance;
        return avance + *pares_.insert(par, ajuste);
    }

    // Lo que mide el texto formado. Una columna ajustada a su texto más largo deja los textos
    // que se repiten (una forma, una observación) justo en el borde: se miden una sola vez.
    qreal Exacto(const QString& texto)
    {
        if (const auto medido = exactos_.constFind(texto); medido != exactos_.cend()) return *medido;
        if (exactos_.size() >= 4096) exactos_.clear();
        return *exactos_.insert(texto, medidas_.horizontalAdvance(texto));
    }

    // Con letras fuera de la tabla, cada renglón se mide entero.
    int PartirMidiendo(const QString& texto, int ancho, QStringList* renglones)
    {
        QStringList partes;
        QString renglon;
        const auto cabe = [this, ancho](const QString& parte) { return Exacto(parte) <= ancho; };
        for (QString palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString junto = renglon.isEmpty() ? palabra : renglon + QLatin1Char(' ') + palabra;
            if (cabe(junto)) {
                renglon = junto;
                continue;
            }
            if (!renglon.isEmpty()) partes << renglon;
            while (palabra.size() > 1 && !cabe(palabra)) {
                qsizetype parte = palabra.size() - 1;
                while (parte > 1 && !cabe(palabra.left(parte))) --parte;
                partes << palabra.left(parte);
                palabra.remove(0, parte);
            }
            renglon = palabra;
        }
        if (!renglon.isEmpty()) partes << renglon;
        if (renglones) *renglones = partes;
        return int(partes.size());
    }

    QFontMetricsF medidas_;
    std::array<qreal, 0x250> avances_;
    QHash<quint32, qreal> pares_;
    QHash<QString, qreal> exactos_;
};

namespace {

// Lo que una celda tiene de propio además de su texto.
struct Formato {
    quint32 fondo = 0;
    quint32 texto = 0;
    bool negrita = false;
    double tamano = 0;
    Qt::Alignment alineacion;
};

struct FilaGrilla {
    QStringList textos;
    // Sólo las filas con alguna celda con formato lo guardan.
    std::unique_ptr<std::vector<Formato>> formatos;
};

const Formato kSinFormato;

}  // namespace

// Las celdas de la grilla en sus coordenadas (fijas incluidas). La vista recibe sólo lo
// que no es título: la primera fila fija va a la cabecera horizontal y la primera
// columna fija a la vertical.
class ModeloGrilla : public QAbstractTableModel {
public:
    explicit ModeloGrilla(Grilla* grilla) : QAbstractTableModel(grilla), grilla_(grilla) {}

    int Filas() const { return int(filas_.size()); }
    int Columnas() const { return columnas_; }
    int FilasFijas() const { return filasFijas_; }
    int ColumnasFijas() const { return columnasFijas_; }
    int DesplazamientoFilas() const { return filasFijas_ > 0 ? 1 : 0; }
    int DesplazamientoColumnas() const { return columnasFijas_ > 0 ? 1 : 0; }
    bool Existe(int fila, int columna) const
    {
        return fila >= 0 && fila < Filas() && columna >= 0 && columna < columnas_;
    }

    const QString& Texto(int fila, int columna) const { return filas_[size_t(fila)].textos[columna]; }
    const Formato& FormatoDe(int fila, int columna) const
    {
        const auto& formatos = filas_[size_t(fila)].formatos;
        return formatos ? (*formatos)[size_t(columna)] : kSinFormato;
    }

    void FijarTexto(int fila, int columna, const QString& texto)
    {
        filas_[size_t(fila)].textos[columna] = texto;
        AvisarCambio(fila, columna);
    }

    // El formato de una celda que puede no existir (fuera de la grilla no tiene ninguno).
    const Formato& FormatoSeguro(int fila, int columna) const
    {
        return Existe(fila, columna) ? FormatoDe(fila, columna) : kSinFormato;
    }

    // Cambia el formato de una celda (si existe) y avisa a la vista.
    template <typename Cambio>
    void CambiarFormato(int fila, int columna, Cambio cambio)
    {
        if (!Existe(fila, columna)) return;
        auto& formatos = filas_[size_t(fila)].formatos;
        if (!formatos) formatos = std::make_unique<std::vector<Formato>>(size_t(columnas_));
        cambio((*formatos)[size_t(columna)]);
        AvisarCambio(fila, columna);
    }

    void AvisarCambio(int fila, int columna)
    {
        const int f = fila - DesplazamientoFilas();
        const int c = columna - DesplazamientoColumnas();
        if (f < 0 && c >= 0) emit headerDataChanged(Qt::Horizontal, c, c);
        else if (c < 0 && f >= 0) emit headerDataChanged(Qt::Vertical, f, f);
        else if (f >= 0 && c >= 0) PedirRepinte();
    }

    // Las celdas sólo las lee la vista al pintar: un cambio pide que se repinte lo visible,
    // una vez hasta la pintura siguiente. Colorear una lista larga cambia cada celda y un
    // aviso por celda costaba más que la carga misma; una grilla oculta se pinta entera al
    // mostrarse.
    void PedirRepinte()
    {
        if (repintePedido_ || !grilla_->isVisible()) return;
        repintePedido_ = true;
        grilla_->viewport()->update();
    }
    void Pintada() { repintePedido_ = false; }

    void InsertarFilas(int posicion, std::vector<QStringList>&& nuevas)
    {
        if (nuevas.empty()) return;
        const int cantidad = int(nuevas.size());
        posicion = std::clamp(posicion, 0, Filas());
        const int desplazamiento = DesplazamientoFilas();
        // Insertar delante de la fila de títulos cambia qué es cabecera: se rehace la vista.
        const bool enCabecera = desplazamiento > 0 && posicion < desplazamiento;
        if (enCabecera) beginResetModel();
        else beginInsertRows(QModelIndex(), posicion - desplazamiento, posicion - desplazamiento + cantidad - 1);
        std::vector<FilaGrilla> filas(nuevas.size());
        for (size_t i = 0; i < nuevas.size(); ++i) {
            filas[i].textos = std::move(nuevas[i]);
            filas[i].textos.resize(columnas_);
        }
        filas_.insert(filas_.begin() + posicion, std::make_move_iterator(filas.begin()),
                      std::make_move_iterator(filas.end()));
        if (enCabecera) endResetModel();
        else endInsertRows();
    }

    void QuitarFila(int fila)
    {
        if (fila < 0 || fila >= Filas()) return;
        const int desplazamiento = DesplazamientoFilas();
        if (fila < desplazamiento) {
            beginResetModel();
            filas_.erase(filas_.begin() + fila);
            filasFijas_ = std::min(filasFijas_, Filas());
            endResetModel();
            return;
        }
        beginRemoveRows(QModelIndex(), fila - desplazamiento, fila - desplazamiento);
        filas_.erase(filas_.begin() + fila);
        filasFijas_ = std::min(filasFijas_, Filas());
        endRemoveRows();
    }

    void FijarFilas(int filas)
    {
        filas = std::max(filas, 0);
        if (filas == Filas()) return;
        if (filas < filasFijas_) {
            // Menos filas que fijas: las fijas se reducen y cambia la cabecera.
            beginResetModel();
            filas_.resize(size_t(filas));
            filasFijas_ = filas;
            endResetModel();
        } else if (filas > Filas()) {
            std::vector<QStringList> nuevas(size_t(filas - Filas()));
            InsertarFilas(Filas(), std::move(nuevas));
        } else {
            const int desplazamiento = DesplazamientoFilas();
            beginRemoveRows(QModelIndex(), filas - desplazamiento, Filas() - 1 - desplazamiento);
            filas_.resize(size_t(filas));
            endRemoveRows();
        }
    }

    void FijarColumnas(int columnas)
    {
        columnas = std::max(columnas, 0);
        if (columnas == columnas_) return;
        beginResetModel();
        columnas_ = columnas;
        columnasFijas_ = std::min(columnasFijas_, columnas_);
        for (FilaGrilla& fila : filas_) {
            fila.textos.resize(columnas_);
            if (fila.formatos) fila.formatos->resize(size_t(columnas_));
        }
        endResetModel();
    }

    void FijarFijas(int filasFijas, int columnasFijas)
    {
        filasFijas = std::clamp(filasFijas, 0, Filas());
        columnasFijas = std::clamp(columnasFijas, 0, columnas_);
        if (filasFijas == filasFijas_ && columnasFijas == columnasFijas_) return;
        beginResetModel();
        filasFijas_ = filasFijas;
        columnasFijas_ = columnasFijas;
        endResetModel();
    }

    // --- Lo que pide la vista.
    int rowCount(const QModelIndex& padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : std::max(0, Filas() - DesplazamientoFilas());
    }
    int columnCount(const QModelIndex& padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : std::max(0, columnas_ - DesplazamientoColumnas());
    }

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        if (!indice.isValid() || rol != Qt::DisplayRole) return QVariant();
        return Texto(indice.row() + DesplazamientoFilas(), indice.column() + DesplazamientoColumnas());
    }

    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        if (!indice.isValid()) return Qt::NoItemFlags;
        const int fila = indice.row() + DesplazamientoFilas();
        const int columna = indice.column() + DesplazamientoColumnas();
        if (fila < filasFijas_ || columna < columnasFijas_) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        int fila = 0;
        int columna = 0;
        if (orientacion == Qt::Horizontal) {
            if (DesplazamientoFilas() == 0) return QVariant();
            columna = seccion + DesplazamientoColumnas();
        } else {
            if (DesplazamientoColumnas() == 0) return QVariant();
            fila = seccion + DesplazamientoFilas();
        }
        if (!Existe(fila, columna)) return QVariant();
        const Formato& formato = FormatoDe(fila, columna);
        switch (rol) {
        case Qt::DisplayRole: return Texto(fila, columna);
        case Qt::BackgroundRole: return QBrush(ColorQt(formato.fondo ? formato.fondo : grilla_->ColorFondoFijo()));
        case Qt::ForegroundRole: return QBrush(ColorQt(formato.texto ? formato.texto : kColorNegro));
        case Qt::FontRole: {
            QFont letra = grilla_->font();
            if (formato.tamano > 0) letra.setPointSizeF(formato.tamano);
            letra.setBold(formato.negrita);
            return letra;
        }
        case Qt::TextAlignmentRole: {
            Qt::Alignment alineacion = formato.alineacion ? formato.alineacion : grilla_->AlineacionColumna(columna);
            if (!alineacion) alineacion = Qt::AlignLeft | Qt::AlignVCenter;
            return QVariant::fromValue(alineacion);
        }
        default: return QVariant();
        }
    }

private:
    Grilla* grilla_;
    std::vector<FilaGrilla> filas_;
    int columnas_ = 0;
    int filasFijas_ = 0;
    int columnasFijas_ = 0;
    bool repintePedido_ = false;
};

// Pinta cada celda como la grilla de siempre: su fondo o el de la fila actual, su letra,
// su alineación, las líneas y las celdas combinadas.
class DelegadoGrilla : public QStyledItemDelegate {
public:
    explicit DelegadoGrilla(Grilla* grilla) : QStyledItemDelegate(grilla), grilla_(grilla) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        const ModeloGrilla& modelo = *grilla_->modelo_;
        const int fila = indice.row() + modelo.DesplazamientoFilas();
        const int columna = indice.column() + modelo.DesplazamientoColumnas();
        if (!modelo.Existe(fila, columna)) return;
        const Formato& formato = modelo.FormatoDe(fila, columna);
        const bool fija = fila < modelo.FilasFijas() || columna < modelo.ColumnasFijas();

        bool seleccionada = !fija && fila == grilla_->Fila();
        if (grilla_->resaltado_ == Grilla::Resaltado::Nunca) seleccionada = false;
        if (grilla_->resaltado_ == Grilla::Resaltado::ConFoco && !grilla_->hasFocus()) seleccionada = false;

        quint32 fondo = formato.fondo ? formato.fondo : (fija ? grilla_->colorFondoFijo_ : grilla_->colorFondo_);
        quint32 texto = formato.texto ? formato.texto : kColorNegro;
        // Una celda con color propio (el estado de un saldo, de un vencimiento) lo conserva
        // en la fila actual: la selección se marca con un borde para no esconder el estado.
        // Los estados de la fila entera (tomada para modificar, para eliminar, guardada) sí la cubren.
        const bool elegida = grilla_->colorSeleccion_ == kColorGrisClaro || EsColorSistema(grilla_->colorSeleccion_);
        const bool marcoSeleccion = seleccionada && formato.fondo != 0 && elegida;
        if (seleccionada && !marcoSeleccion) {
            fondo = grilla_->colorSeleccion_;
            texto = grilla_->colorTextoSeleccion_;
        }

        const QRect celda = opcion.rect;
        pintor->save();
        pintor->setClipRect(celda);
        pintor->fillRect(celda, ColorQt(fondo));

        // Celdas combinadas: el texto se centra en todo el tramo de celdas iguales.
        QRect area = celda;
        bool continuaAbajo = false;
        if (grilla_->combinar_ && grilla_->CombinarColumna(columna) && !fija) {
            const auto [inicio, fin] = Tramo(modelo, fila, columna);
            continuaAbajo = fin > fila;
            // Las filas del tramo pueden tener altos distintos (una descripción en renglones).
            const QHeaderView* filas = grilla_->verticalHeader();
            const int desplazamiento = modelo.DesplazamientoFilas();
            const int primera = filas->sectionPosition(inicio - desplazamiento);
            const int abajo = filas->sectionPosition(fin - desplazamiento) + filas->sectionSize(fin - desplazamiento);
            area = QRect(celda.left(), celda.top() - (filas->sectionPosition(fila - desplazamiento) - primera),
                         celda.width(), abajo - primera);
        }

        QFont letra = opcion.font;
        if (formato.tamano > 0) letra.setPointSizeF(formato.tamano);
        letra.setBold(formato.negrita);
        pintor->setFont(letra);
        pintor->setPen(ColorQt(texto));
        const QString& contenido = modelo.Texto(fila, columna);
        Qt::Alignment alineacion = formato.alineacion ? formato.alineacion : grilla_->AlineacionColumna(columna);
        if (!alineacion) {
            alineacion =
                NumeroMostrado(contenido) ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (!(alineacion & Qt::AlignVertical_Mask)) alineacion |= Qt::AlignVCenter;
        const QRect caja = area.adjusted(kMargenCelda - 1, 0, -(kMargenCelda - 1), 0);
        const Grilla::Renglones renglones = grilla_->RenglonesCelda(fila, columna, letra, caja.size());
        if (renglones.lineas.size() == 1) {
            pintor->drawText(caja, int(alineacion) | Qt::TextSingleLine, renglones.lineas.first());
        } else {
            // Los renglones juntos van arriba, abajo o al medio de la celda, como un texto de
            // un renglón en las demás celdas de la fila.
            const int paso = QFontMetrics(letra).lineSpacing();
            const int alto = paso * int(renglones.lineas.size());
            int arriba = caja.top() + (caja.height() - alto) / 2;
            if (alineacion & Qt::AlignTop) arriba = caja.top() + grilla_->MargenAlto() / 2;
            else if (alineacion & Qt::AlignBottom) arriba = caja.bottom() + 1 - grilla_->MargenAlto() / 2 - alto;
            const int horizontal = int(alineacion & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine;
            for (const QString& linea : renglones.lineas) {
                pintor->drawText(QRect(caja.left(), arriba, caja.width(), paso), horizontal, linea);
                arriba += paso;
            }
        }

        pintor->setPen(ColorQt(fija ? grilla_->colorLineasFijas_ : grilla_->colorLineas_));
        pintor->drawLine(celda.topRight(), celda.bottomRight());
        if (!continuaAbajo) pintor->drawLine(celda.bottomLeft(), celda.bottomRight());
        if (marcoSeleccion) {
            QPen marco(ColorQt(kColorNegro));
            marco.setWidth(2);
            pintor->setPen(marco);
            pintor->drawLine(celda.left(), celda.top() + 1, celda.right(), celda.top() + 1);
            pintor->drawLine(celda.left(), celda.bottom() - 1, celda.right(), celda.bottom() - 1);
        }
        pintor->restore();
    }

    // Al empezar cada pintura: los textos pudieron cambiar desde la anterior.
    void OlvidarTramos() const { tramos_.clear(); }

private:
    // El tramo de celdas iguales de esa columna que contiene la fila. Dentro de una misma
    // pintura se recuerda el último de cada columna: las demás celdas del tramo no lo
    // recorren otra vez.
    std::pair<int, int> Tramo(const ModeloGrilla& modelo, int fila, int columna) const
    {
        if (columna >= int(tramos_.size())) tramos_.resize(size_t(columna) + 1, {-1, -1});
        std::pair<int, int>& tramo = tramos_[size_t(columna)];
        if (fila >= tramo.first && fila <= tramo.second) return tramo;
        const QString& propio = modelo.Texto(fila, columna);
        int inicio = fila;
        while (inicio - 1 >= modelo.FilasFijas() && modelo.Texto(inicio - 1, columna) == propio) --inicio;
        int fin = fila;
        while (fin + 1 < modelo.Filas() && modelo.Texto(fin + 1, columna) == propio) ++fin;
        tramo = {inicio, fin};
        return tramo;
    }

    Grilla* grilla_;
    mutable std::vector<std::pair<int, int>> tramos_;
};

// Las cabeceras de la grilla: los títulos de las columnas (o los rótulos de las filas) que
// quedan a la vista se dibujan en su lugar aunque la grilla esté desplazada.
class CabeceraGrilla : public QHeaderView {
public:
    CabeceraGrilla(Qt::Orientation orientacion, Grilla* grilla) : QHeaderView(orientacion, grilla), grilla_(grilla) {}

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QHeaderView::paintEvent(evento);
        const int quietas = grilla_->SeccionesQuietas(orientation());
        if (quietas == 0 || offset() == 0) return;
        QPainter pintor(viewport());
        for (int seccion = 0; seccion < quietas; ++seccion) {
            if (isSectionHidden(seccion) || sectionSize(seccion) == 0) continue;
            const QRect lugar = orientation() == Qt::Horizontal
                                    ? QRect(sectionPosition(seccion), 0, sectionSize(seccion), viewport()->height())
                                    : QRect(0, sectionPosition(seccion), viewport()->width(), sectionSize(seccion));
            pintor.save();
            paintSection(&pintor, lugar, seccion);
            pintor.restore();
        }
    }

private:
    Grilla* grilla_;
};

namespace {

// Dónde termina lo que queda a la vista: el fin de la última de esas secciones que se ve.
int FinSecciones(const QHeaderView* cabecera, int secciones)
{
    int fin = 0;
    for (int seccion = 0; seccion < secciones; ++seccion)
        if (!cabecera->isSectionHidden(seccion))
            fin = std::max(fin, cabecera->sectionPosition(seccion) + cabecera->sectionSize(seccion));
    return fin;
}

Grilla::ManejadorExportacion& ManejadorRegistrado()
{
    static Grilla::ManejadorExportacion manejador;
    return manejador;
}

}  // namespace

Grilla::Grilla(QWidget* padre)
    : QTableView(padre),
      modelo_(std::make_unique<ModeloGrilla>(this)),
      colorFondo_(kColorBlanco),
      colorFondoFijo_(kColorCaraBoton),
      colorSeleccion_(kColorSistema | 0x0D),  // el resaltado del sistema
      colorTextoSeleccion_(kColorSistema | 0x0E),
      colorFondoVacio_(kColorSistema | 0x0C),  // el fondo de la aplicación
      colorLineas_(kColorGrisClaro),
      colorLineasFijas_(kColorNegro),
      colorBorde_(kColorNegro)
{
    setHorizontalHeader(new CabeceraGrilla(Qt::Horizontal, this));
    setVerticalHeader(new CabeceraGrilla(Qt::Vertical, this));
    setModel(modelo_.get());
    setItemDelegate(new DelegadoGrilla(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    const int alto = fontMetrics().height() + 4;
    for (QHeaderView* cabecera : {horizontalHeader(), verticalHeader()}) {
        cabecera->setSectionsClickable(false);
        cabecera->setHighlightSections(false);
        cabecera->setSectionResizeMode(QHeaderView::Fixed);
        cabecera->setMinimumSectionSize(0);
        cabecera->setTextElideMode(Qt::ElideRight);
    }
    escala_ = EscalaLetra(font());
    verticalHeader()->setDefaultSectionSize(alto);
    horizontalHeader()->setFixedHeight(alto);
    horizontalHeader()->setStretchLastSection(false);

    // Una forma nueva deja todas las filas con el alto de siempre: se vuelven a ajustar.
    connect(modelo_.get(), &QAbstractItemModel::modelReset, this, [this] {
        anchosAltos_.clear();
        hayAltas_ = false;
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& anterior) {
                viewport()->update();
                emit currentCellChanged(FilaDeIndice(actual), ColumnaDeIndice(actual), FilaDeIndice(anterior),
                                        ColumnaDeIndice(anterior));
            });
    AplicarCabeceras();
    AplicarColores();
}

Grilla::~Grilla()
{
    // La vista suelta el modelo antes de que se destruya.
    setModel(nullptr);
}

// --- Forma.

int Grilla::Filas() const { return modelo_->Filas(); }
int Grilla::Columnas() const { return modelo_->Columnas(); }
int Grilla::FilasFijas() const { return modelo_->FilasFijas(); }
int Grilla::ColumnasFijas() const { return modelo_->ColumnasFijas(); }

void Grilla::FijarFilas(int filas)
{
    const int desplazamiento = modelo_->DesplazamientoFilas();
    const int antes = Filas();
    modelo_->FijarFilas(filas);
    if (desplazamiento != modelo_->DesplazamientoFilas()) AplicarCabeceras();
    AjustarAltos(antes, Filas());
}

void Grilla::FijarColumnas(int columnas)
{
    columnas = std::max(columnas, 0);
    anchos_.resize(size_t(columnas), kAnchoInicial);
    alineaciones_.resize(size_t(columnas));
    combinables_.resize(size_t(columnas), false);
    modelo_->FijarColumnas(columnas);
    AplicarCabeceras();
}

void Grilla::FijarFilasFijas(int filas)
{
    modelo_->FijarFijas(filas, modelo_->ColumnasFijas());
    AplicarCabeceras();
}

void Grilla::FijarColumnasFijas(int columnas)
{
    modelo_->FijarFijas(modelo_->FilasFijas(), columnas);
    AplicarCabeceras();
}

int Grilla::ColumnasALaVista() const { return std::max(ColumnasFijas(), columnasALaVista_); }

void Grilla::FijarColumnasALaVista(int columnas)
{
    columnasALaVista_ = std::max(columnas, 0);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// --- Lo que queda a la vista.

int Grilla::SeccionesQuietas(Qt::Orientation orientacion) const
{
    if (orientacion == Qt::Vertical)
        return std::clamp(FilasFijas() - modelo_->DesplazamientoFilas(), 0, modelo_->rowCount());
    int secciones = std::clamp(ColumnasALaVista() - modelo_->DesplazamientoColumnas(), 0, modelo_->columnCount());
    // Nunca tapa más de la mitad de lo visible: lo que se desplaza también tiene que leerse.
    while (secciones > 0 && FinSecciones(horizontalHeader(), secciones) > viewport()->width() / 2) --secciones;
    return secciones;
}

int Grilla::SeccionQuietaEn(Qt::Orientation orientacion, int posicion) const
{
    const bool horizontal = orientacion == Qt::Horizontal;
    if ((horizontal ? horizontalOffset() : verticalOffset()) == 0) return -1;
    const QHeaderView* cabecera = horizontal ? horizontalHeader() : verticalHeader();
    const int secciones = SeccionesQuietas(orientacion);
    for (int seccion = 0; seccion < secciones; ++seccion) {
        const int inicio = cabecera->sectionPosition(seccion);
        if (!cabecera->isSectionHidden(seccion) && posicion >= inicio &&
            posicion < inicio + cabecera->sectionSize(seccion))
            return seccion;
    }
    return -1;
}

int Grilla::FilaEn(int y) const
{
    const int quieta = SeccionQuietaEn(Qt::Vertical, y);
    return quieta >= 0 ? quieta : rowAt(y);
}

int Grilla::ColumnaEn(int x) const
{
    const int quieta = SeccionQuietaEn(Qt::Horizontal, x);
    return quieta >= 0 ? quieta : columnAt(x);
}

int Grilla::ColumnaDeTitulo(const QPoint& punto) const
{
    const int seccion = ColumnaEn(punto.x());
    return seccion < 0 ? -1 : seccion + modelo_->DesplazamientoColumnas();
}

QModelIndex Grilla::indexAt(const QPoint& punto) const
{
    const int fila = FilaEn(punto.y());
    const int columna = ColumnaEn(punto.x());
    return fila < 0 || columna < 0 ? QModelIndex() : modelo_->index(fila, columna);
}

QRect Grilla::visualRect(const QModelIndex& indice) const
{
    QRect lugar = QTableView::visualRect(indice);
    if (lugar.isEmpty()) return lugar;
    if (horizontalOffset() > 0 && indice.column() < SeccionesQuietas(Qt::Horizontal))
        lugar.moveLeft(horizontalHeader()->sectionPosition(indice.column()));
    if (verticalOffset() > 0 && indice.row() < SeccionesQuietas(Qt::Vertical))
        lugar.moveTop(verticalHeader()->sectionPosition(indice.row()));
    return lugar;
}

void Grilla::scrollTo(const QModelIndex& indice, ScrollHint pista)
{
    QTableView::scrollTo(indice, pista);
    if (!indice.isValid()) return;
    // Una celda que quedó debajo de lo que está a la vista se trae a su lado.
    const auto traer = [this](Qt::Orientation orientacion, int seccion, QScrollBar* barra) {
        const int quietas = SeccionesQuietas(orientacion);
        if (seccion < quietas) return;
        const bool horizontal = orientacion == Qt::Horizontal;
        const int borde = FinSecciones(horizontal ? horizontalHeader() : verticalHeader(), quietas);
        while (barra->value() > barra->minimum() &&
               (horizontal ? columnViewportPosition(seccion) : rowViewportPosition(seccion)) < borde)
            barra->setValue(barra->value() - 1);
    };
    traer(Qt::Horizontal, indice.column(), horizontalScrollBar());
    traer(Qt::Vertical, indice.row(), verticalScrollBar());
}

void Grilla::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Lo que queda a la vista no se corre con lo demás: todo se vuelve a pintar en su lugar.
    if (SeccionesQuietas(Qt::Horizontal) == 0 && SeccionesQuietas(Qt::Vertical) == 0) return;
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

// Las celdas que quedan a la vista, sobre las que se desplazaron debajo: primero las columnas
// a la vista en las filas que se ven, y encima las filas a la vista en todas las columnas que
// se ven. Cada una en su lugar (visualRect), con la forma de pintar de las demás.
void Grilla::PintarQuietas()
{
    const int columnas = horizontalOffset() > 0 ? SeccionesQuietas(Qt::Horizontal) : 0;
    const int filas = verticalOffset() > 0 ? SeccionesQuietas(Qt::Vertical) : 0;
    if (columnas == 0 && filas == 0) return;
    QPainter pintor(viewport());
    QStyleOptionViewItem opcion;
    initViewItemOption(&opcion);
    const auto pintar = [&](int fila, int columna) {
        const QModelIndex indice = modelo_->index(fila, columna);
        opcion.rect = visualRect(indice);
        if (!opcion.rect.isEmpty()) itemDelegate()->paint(&pintor, opcion, indice);
    };
    const auto hasta = [](int ultima, int cantidad) { return ultima < 0 ? cantidad - 1 : ultima; };
    const int primeraFila = std::max(rowAt(0), 0);
    const int ultimaFila = hasta(rowAt(viewport()->height() - 1), modelo_->rowCount());
    const int primeraColumna = std::max(columnAt(0), 0);
    const int ultimaColumna = hasta(columnAt(viewport()->width() - 1), modelo_->columnCount());
    for (int fila = primeraFila; fila <= ultimaFila; ++fila)
        for (int columna = 0; columna < columnas; ++columna) pintar(fila, columna);
    for (int fila = 0; fila < filas; ++fila) {
        for (int columna = std::max(primeraColumna, columnas); columna <= ultimaColumna; ++columna)
            pintar(fila, columna);
        for (int columna = 0; columna < std::min(columnas, modelo_->columnCount()); ++columna) pintar(fila, columna);
    }
}

// --- Texto.

QString Grilla::Texto(int fila, int columna) const
{
    return modelo_->Existe(fila, columna) ? modelo_->Texto(fila, columna) : QString();
}

void Grilla::FijarTexto(int fila, int columna, const QString& texto)
{
    if (!modelo_->Existe(fila, columna)) return;
    modelo_->FijarTexto(fila, columna, texto);
    MedirFilas(fila, fila + 1);
    AjustarAltos(fila, fila + 1);
}

void Grilla::AgregarFila(const QStringList& textos, int antesDe)
{
    std::vector<QStringList> filas;
    filas.push_back(textos);
    const int desplazamiento = modelo_->DesplazamientoFilas();
    const int posicion = antesDe < 0 ? Filas() : std::clamp(antesDe, 0, Filas());
    modelo_->InsertarFilas(posicion, std::move(filas));
    if (desplazamiento != modelo_->DesplazamientoFilas()) AplicarCabeceras();
    else MedirFilas(posicion, posicion + 1);
    AjustarAltos(posicion, posicion + 1);
}

void Grilla::AgregarFilas(std::vector<QStringList>&& filas)
{
    const int desde = Filas();
    const int cantidad = int(filas.size());
    modelo_->InsertarFilas(desde, std::move(filas));
    MedirFilas(desde, desde + cantidad);
    AjustarAltos(desde, desde + cantidad);
}

void Grilla::QuitarFila(int fila)
{
    const int desplazamiento = modelo_->DesplazamientoFilas();
    modelo_->QuitarFila(fila);
    if (desplazamiento != modelo_->DesplazamientoFilas()) AplicarCabeceras();
    AjustarAltos(0, 0);
}

// --- Celda actual.

int Grilla::FilaDeIndice(const QModelIndex& indice) const
{
    return indice.isValid() ? indice.row() + modelo_->DesplazamientoFilas() : modelo_->FilasFijas() - 1;
}

int Grilla::ColumnaDeIndice(const QModelIndex& indice) const
{
    return indice.isValid() ? indice.column() + modelo_->DesplazamientoColumnas() : modelo_->ColumnasFijas();
}

QModelIndex Grilla::IndiceDe(int fila, int columna) const
{
    return modelo_->index(fila - modelo_->DesplazamientoFilas(), columna - modelo_->DesplazamientoColumnas());
}

int Grilla::Fila() const { return FilaDeIndice(currentIndex()); }

void Grilla::FijarFila(int fila)
{
    if (fila < FilasFijas() || fila >= Filas() || ColumnasFijas() >= Columnas()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const int columna = std::clamp(Columna(), ColumnasFijas(), Columnas() - 1);
    selectionModel()->setCurrentIndex(IndiceDe(fila, columna), QItemSelectionModel::NoUpdate);
}

int Grilla::Columna() const { return ColumnaDeIndice(currentIndex()); }

void Grilla::FijarColumna(int columna)
{
    const QModelIndex actual = currentIndex();
    if (!actual.isValid() || columna < ColumnasFijas() || columna >= Columnas()) return;
    selectionModel()->setCurrentIndex(IndiceDe(FilaDeIndice(actual), columna), QItemSelectionModel::NoUpdate);
}

void Grilla::ActualizarRaton(const QPoint& posicion)
{
    const int fila = FilaEn(posicion.y());
    const int columna = ColumnaEn(posicion.x());
    filaRaton_ = fila < 0 ? -1 : fila + modelo_->DesplazamientoFilas();
    columnaRaton_ = columna < 0 ? -1 : columna + modelo_->DesplazamientoColumnas();
}

// --- Columnas.

int Grilla::AnchoColumna(int columna) const
{
    return columna >= 0 && columna < int(anchos_.size()) ? anchos_[size_t(columna)] : 0;
}

void Grilla::FijarAnchoColumna(int columna, int twips)
{
    if (columna < 0 || columna >= int(anchos_.size())) return;
    anchos_[size_t(columna)] = std::max(twips, 0);
    AplicarAnchoColumna(columna);
}

int Grilla::PixelesAncho(int twips) const { return qRound(std::max(twips, 0) * escala_ / kTwipsPorPixel); }

int Grilla::AnchoTextoCelda(int fila, int columna) const
{
    const QString& texto = modelo_->Texto(fila, columna);
    const bool titulo = fila < FilasFijas();
    if (texto.isEmpty() || (!titulo && !EsCodigo(texto))) return 0;
    return AnchoTextoEntero(fila, columna);
}

int Grilla::AnchoTextoEntero(int fila, int columna) const
{
    const QString& texto = modelo_->Texto(fila, columna);
    if (texto.isEmpty()) return 0;
    int margen = 2 * kMargenCelda;
    // Los títulos los dibuja la cabecera, con sus propios márgenes.
    if (fila < modelo_->DesplazamientoFilas()) margen = MargenTitulo() + kHolguraTitulo + kRespiroTitulo;
    return QFontMetrics(LetraCelda(fila, columna)).horizontalAdvance(texto) + margen;
}

int Grilla::MargenTitulo() const
{
    return 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
}

int Grilla::AnchoJusto(int columna) const
{
    int justo = columna < int(codigos_.size()) ? codigos_[size_t(columna)] : 0;
    for (int fila = 0; fila < FilasFijas(); ++fila) {
        const int ancho = AnchoTextoCelda(fila, columna);
        justo = std::max(justo, fila < modelo_->DesplazamientoFilas() && ancho > 0 ? ancho - kRespiroTitulo : ancho);
    }
    return justo;
}

void Grilla::MedirFilas(int desde, int hasta)
{
    hasta = std::min({hasta, Filas(), FilasFijas() + kFilasMedidas});
    if (desde >= hasta) return;
    minimos_.resize(size_t(Columnas()), 0);
    codigos_.resize(size_t(Columnas()), 0);
    contenidos_.resize(size_t(Columnas()), 0);
    descriptivas_.resize(size_t(Columnas()), false);
    bool repartir = false;
    for (int columna = 0; columna < Columnas(); ++columna) {
        int minimo = minimos_[size_t(columna)];
        int& contenido = contenidos_[size_t(columna)];
        for (int fila = desde; fila < hasta; ++fila) {
            const int ancho = AnchoTextoCelda(fila, columna);
            minimo = std::max(minimo, ancho);
            if (fila >= FilasFijas()) codigos_[size_t(columna)] = std::max(codigos_[size_t(columna)], ancho);
            if (fila < FilasFijas() || !EsDescripcion(modelo_->Texto(fila, columna))) continue;
            repartir = repartir || !descriptivas_[size_t(columna)];
            descriptivas_[size_t(columna)] = true;
            const int entero = AnchoTextoEntero(fila, columna);
            repartir = repartir || entero > contenido;
            contenido = std::max(contenido, entero);
        }
        if (minimo == minimos_[size_t(columna)]) continue;
        minimos_[size_t(columna)] = minimo;
        AplicarAnchoColumna(columna);
    }
    if (repartir) RepartirAnchos();
}

void Grilla::AplicarAnchoColumna(int columna)
{
    if (columna < 0 || columna >= Columnas()) return;
    RepartirAnchos();
}

void Grilla::RepartirAnchos()
{
    if (repartiendo_) return;
    repartiendo_ = true;
    const int columnas = Columnas();
    minimos_.resize(size_t(columnas), 0);
    std::vector<int> pixeles(size_t(columnas), 0);
    int total = 0;
    for (int columna = 0; columna < columnas; ++columna) {
        const int twips = AnchoColumna(columna);
        if (twips > 0) pixeles[size_t(columna)] = std::max(PixelesAncho(twips), minimos_[size_t(columna)]);
        total += pixeles[size_t(columna)];
    }
    // Los anchos de siempre llenaban la ventana justo: si la letra los hace pasar del
    // espacio visible, las columnas largas ceden lo que ganaron (nunca bajo su título, sus
    // códigos ni su ancho sin escalar), así que lo que cabía sigue cabiendo.
    const int disponible = viewport()->width() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    if (isVisible() && total > disponible) {
        std::vector<int> holgura(size_t(columnas), 0);
        qint64 sumaHolgura = 0;
        for (int columna = 0; columna < columnas; ++columna) {
            const int piso =
                std::max(minimos_[size_t(columna)], qRound(AnchoColumna(columna) / double(kTwipsPorPixel)));
            holgura[size_t(columna)] = std::max(0, pixeles[size_t(columna)] - piso);
            sumaHolgura += holgura[size_t(columna)];
        }
        const qint64 exceso = std::min<qint64>(total - disponible, sumaHolgura);
        for (int columna = 0; columna < columnas && sumaHolgura > 0; ++columna)
            pixeles[size_t(columna)] -= int((holgura[size_t(columna)] * exceso + sumaHolgura - 1) / sumaHolgura);
        AjustarAlEspacio(pixeles, disponible);
    } else if (isVisible() && total < disponible) {
        RepartirSobrante(pixeles, disponible - total);
    }
    if (isVisible()) CederHolgura(pixeles, disponible);
    const int desplazamiento = modelo_->DesplazamientoColumnas();
    if (desplazamiento > 0) {
        verticalHeader()->setFixedWidth(pixeles[0]);
        verticalHeader()->setVisible(pixeles[0] > 0);
    }
    for (int columna = desplazamiento; columna < columnas; ++columna) {
        const int seccion = columna - desplazamiento;
        setColumnHidden(seccion, AnchoColumna(columna) == 0);
        if (pixeles[size_t(columna)] > 0) horizontalHeader()->resizeSection(seccion, pixeles[size_t(columna)]);
    }
    repartiendo_ = false;
    AjustarAltos(0, 0);
}

void Grilla::AjustarAlEspacio(std::vector<int>& pixeles, int disponible) const
{
    // Si aún no caben, la última columna queda cortada por el borde y sus números se leen a
    // medias ("165" por "1650.00"). Primero cede cada columna lo que tiene de más sobre su
    // contenido; después, si así todo cabe, las descripciones bajan hasta su título y se
    // recortan con "…". Una matriz que no cabe de ningún modo se desplaza como siempre.
    const int columnas = int(pixeles.size());
    const auto descriptiva = [this](int columna) {
        return columna < int(descriptivas_.size()) && descriptivas_[size_t(columna)];
    };
    const auto encoger = [&pixeles, columnas](const std::vector<int>& pisos, qint64 exceso) {
        std::vector<int> sobra(size_t(columnas), 0);
        qint64 suma = 0;
        for (int columna = 0; columna < columnas; ++columna) {
            sobra[size_t(columna)] = std::max(0, pixeles[size_t(columna)] - pisos[size_t(columna)]);
            suma += sobra[size_t(columna)];
        }
        exceso = std::min(exceso, suma);
        if (exceso <= 0) return;
        // Justo lo que sobra: redondear cada columna hacia arriba dejaba una franja vacía a la derecha.
        const std::vector<qint64> quitado = RepartirProporcional(sobra, suma, exceso);
        for (int columna = 0; columna < columnas; ++columna) pixeles[size_t(columna)] -= int(quitado[size_t(columna)]);
    };
    const auto total = [&pixeles] {
        qint64 suma = 0;
        for (const int ancho : pixeles) suma += ancho;
        return suma;
    };
    std::vector<int> contenido(size_t(columnas), 0);
    std::vector<int> titulo(size_t(columnas), 0);
    for (int columna = 0; columna < columnas; ++columna) {
        if (pixeles[size_t(columna)] == 0) continue;
        const int minimo = columna < int(minimos_.size()) ? minimos_[size_t(columna)] : 0;
        titulo[size_t(columna)] = minimo;
        contenido[size_t(columna)] = descriptiva(columna) ? std::max(minimo, contenidos_[size_t(columna)]) : minimo;
        // La columna de títulos de las filas no se achica: la dibuja la cabecera vertical.
        if (columna < modelo_->DesplazamientoColumnas())
            titulo[size_t(columna)] = contenido[size_t(columna)] = pixeles[size_t(columna)];
    }
    if (total() > disponible) encoger(contenido, total() - disponible);
    // Antes de recortar una descripción, los títulos ceden su respiro: "NO encontrada" no se
    // corta junto a contadores con lugar de sobra detrás de su título.
    std::vector<int> justo(contenido);
    qint64 justoTotal = 0;
    for (int columna = 0; columna < columnas; ++columna) {
        if (pixeles[size_t(columna)] > 0 && columna >= modelo_->DesplazamientoColumnas() && !descriptiva(columna))
            justo[size_t(columna)] = std::min(justo[size_t(columna)], AnchoJusto(columna));
        justoTotal += justo[size_t(columna)];
    }
    if (total() > disponible && justoTotal <= disponible) encoger(justo, total() - disponible);
    qint64 pisoTotal = 0;
    for (const int ancho : titulo) pisoTotal += ancho;
    if (total() > disponible && pisoTotal <= disponible) encoger(titulo, total() - disponible);
}

void Grilla::RepartirSobrante(std::vector<int>& pixeles, int sobrante) const
{
    // El ancho que sobra en la ventana va a las columnas de descripciones, en proporción a
    // su ancho: así no se recortan con "…" mientras queda lugar vacío a la derecha.
    const auto descriptiva = [this](size_t columna) {
        return columna < descriptivas_.size() && descriptivas_[columna];
    };
    qint64 base = 0;
    for (size_t columna = size_t(modelo_->DesplazamientoColumnas()); columna < pixeles.size(); ++columna)
        if (descriptiva(columna)) base += pixeles[columna];
    if (base == 0) return;
    int repartido = 0;
    for (size_t columna = size_t(modelo_->DesplazamientoColumnas()); columna < pixeles.size(); ++columna) {
        if (!descriptiva(columna)) continue;
        const int parte = int(pixeles[columna] * qint64(sobrante) / base);
        pixeles[columna] += parte;
        repartido += parte;
    }
    // Lo que el redondeo dejó, a la última columna de descripciones.
    for (size_t columna = pixeles.size(); columna-- > size_t(modelo_->DesplazamientoColumnas());)
        if (descriptiva(columna)) {
            pixeles[columna] += sobrante - repartido;
            break;
        }
}

void Grilla::CederHolgura(std::vector<int>& pixeles, int disponible) const
{
    // Una columna de descripciones más ancha que sus textos cede lo que le sobra, primero
    // para que las columnas quepan en la ventana y después a las descripciones que se
    // recortan: "Establecimiento de Salud" no se corta junto a un nombre medio vacío.
    const size_t primera = size_t(modelo_->DesplazamientoColumnas());
    std::vector<int> sobra(pixeles.size(), 0);
    std::vector<int> falta(pixeles.size(), 0);
    qint64 total = 0;
    qint64 sumaSobra = 0;
    qint64 sumaFalta = 0;
    for (size_t columna = 0; columna < pixeles.size(); ++columna) {
        total += pixeles[columna];
        if (columna < primera || pixeles[columna] == 0 || columna >= descriptivas_.size() || !descriptivas_[columna])
            continue;
        const int contenido = contenidos_[columna];
        sobra[columna] = std::max(0, pixeles[columna] - std::max(minimos_[columna], contenido));
        falta[columna] = std::max(0, contenido - pixeles[columna]);
        sumaSobra += sobra[columna];
        sumaFalta += falta[columna];
    }
    const qint64 exceso = std::max<qint64>(0, total - disponible);
    const qint64 cedido = std::min(sumaSobra, exceso + sumaFalta);
    const auto repartir = [&pixeles](const std::vector<int>& partes, qint64 suma, qint64 cantidad, int signo) {
        const std::vector<qint64> dado = RepartirProporcional(partes, suma, cantidad);
        for (size_t columna = 0; columna < partes.size(); ++columna) pixeles[columna] += signo * int(dado[columna]);
    };
    if (cedido > 0) {
        repartir(sobra, sumaSobra, cedido, -1);
        if (cedido > exceso) repartir(falta, sumaFalta, cedido - exceso, +1);
    }

    // Lo que aún falta a las descripciones recortadas lo ceden las columnas de códigos y
    // números con más ancho del que piden sus textos: "Guantes de examen de látex" no se corta
    // junto a un saldo de dos cifras en una columna ancha. Si hay filas que no se midieron, les
    // queda lugar para dos cifras más, por sus números más largos; con todas medidas, no hace falta.
    const bool todasMedidas = Filas() <= FilasFijas() + kFilasMedidas;
    const int reserva = todasMedidas ? 0 : fontMetrics().horizontalAdvance(QStringLiteral("00"));
    std::vector<int> libre(pixeles.size(), 0);
    qint64 sumaLibre = 0;
    sumaFalta = 0;
    for (size_t columna = primera; columna < pixeles.size(); ++columna) {
        if (pixeles[columna] == 0 || columna >= descriptivas_.size()) continue;
        if (descriptivas_[columna]) {
            falta[columna] = std::max(0, contenidos_[columna] - pixeles[columna]);
            sumaFalta += falta[columna];
        } else {
            libre[columna] = std::max(0, pixeles[columna] - (minimos_[columna] + reserva));
            sumaLibre += libre[columna];
        }
    }
    const qint64 prestado = std::min(sumaLibre, sumaFalta);
    if (prestado > 0) {
        repartir(libre, sumaLibre, prestado, -1);
        repartir(falta, sumaFalta, prestado, +1);
    }
    NivelarRecortadas(pixeles);

    // Una matriz que ni así cabe se desplaza de todos modos: sus descripciones recortadas
    // toman el ancho de su texto, que sólo alarga el desplazamiento ("SALES DE REHIDRATACION
    // ORAL" junto a columnas ya en su título). Hasta un tercio de lo visible, para que los
    // números de al lado sigan a la vista.
    total = 0;
    for (const int ancho : pixeles) total += ancho;
    if (total <= disponible) return;
    const int tope = disponible / 3;
    for (size_t columna = primera; columna < pixeles.size() && columna < descriptivas_.size(); ++columna)
        if (pixeles[columna] > 0 && descriptivas_[columna])
            pixeles[columna] = std::max(pixeles[columna], std::min(contenidos_[columna], tope));
}

void Grilla::NivelarRecortadas(std::vector<int>& pixeles) const
{
    // Entre las descripciones que aún no caben, el ancho que tienen juntas se nivela: las que
    // piden menos lo reciben entero ("10 mL 21G x 1 1/2\"" en un renglón) y las más largas, que
    // igual se parten, se quedan con lo demás, todas a un mismo tope y nunca bajo su título.
    std::vector<size_t> recortadas;
    qint64 fondo = 0;
    for (size_t columna = size_t(modelo_->DesplazamientoColumnas()); columna < pixeles.size(); ++columna) {
        if (pixeles[columna] == 0 || columna >= descriptivas_.size() || columna >= contenidos_.size() ||
            !descriptivas_[columna] || pixeles[columna] >= contenidos_[columna])
            continue;
        recortadas.push_back(columna);
        fondo += pixeles[columna];
    }
    if (recortadas.size() < 2) return;
    const auto ancho = [this](size_t columna, int tope) {
        return std::min(contenidos_[columna], std::max(tope, minimos_[columna]));
    };
    const auto usado = [&](int tope) {
        qint64 suma = 0;
        for (const size_t columna : recortadas) suma += ancho(columna, tope);
        return suma;
    };
    // El tope más alto con que las recortadas caben en lo que tienen.
    int bajo = 0;
    int alto = 0;
    for (const size_t columna : recortadas) alto = std::max(alto, contenidos_[columna]);
    if (usado(0) > fondo) return;
    while (bajo < alto) {
        const int medio = bajo + (alto - bajo + 1) / 2;
        if (usado(medio) <= fondo) bajo = medio;
        else alto = medio - 1;
    }
    // Lo que el tope entero deja sin repartir va, un píxel cada una, a las que siguen cortas.
    qint64 resto = fondo - usado(bajo);
    for (const size_t columna : recortadas) {
        pixeles[columna] = ancho(columna, bajo);
        if (resto > 0 && pixeles[columna] < contenidos_[columna]) {
            ++pixeles[columna];
            --resto;
        }
    }
}

void Grilla::resizeEvent(QResizeEvent* evento)
{
    QTableView::resizeEvent(evento);
    RepartirAnchos();
}

void Grilla::showEvent(QShowEvent* evento)
{
    QTableView::showEvent(evento);
    RepartirAnchos();
}

QString Grilla::TextoVisible(int fila, int columna) const
{
    if (!modelo_->Existe(fila, columna) || AnchoColumna(columna) == 0) return QString();
    const int desplazamiento = modelo_->DesplazamientoColumnas();
    const int ancho = columna < desplazamiento ? verticalHeader()->width() : columnWidth(columna - desplazamiento);
    const QFont letra = LetraCelda(fila, columna);
    const int filasTitulo = modelo_->DesplazamientoFilas();
    if (fila < filasTitulo) return Recortar(letra, modelo_->Texto(fila, columna), ancho - MargenTitulo());
    const QSize caja(ancho - 2 * (kMargenCelda - 1), rowHeight(fila - filasTitulo));
    const Renglones renglones = RenglonesCelda(fila, columna, letra, caja);
    return renglones.entero ? modelo_->Texto(fila, columna) : renglones.lineas.join(QLatin1Char(' '));
}

QFont Grilla::LetraCelda(int fila, int columna) const
{
    const Formato& formato = modelo_->FormatoDe(fila, columna);
    QFont letra = font();
    if (formato.tamano > 0) letra.setPointSizeF(formato.tamano);
    letra.setBold(formato.negrita);
    return letra;
}

// Lo que una fila tiene de alto además de sus renglones.
int Grilla::MargenAlto() const { return std::max(0, verticalHeader()->defaultSectionSize() - fontMetrics().height()); }

bool Grilla::Partible(int fila, int columna) const
{
    if (fila < modelo_->DesplazamientoFilas() || columna < modelo_->DesplazamientoColumnas() ||
        columna >= int(descriptivas_.size()) || !descriptivas_[size_t(columna)])
        return false;
    // Los códigos y los números no se parten: nunca se recortan.
    const QString& texto = modelo_->Texto(fila, columna);
    return texto.contains(QLatin1Char(' ')) && EsDescripcion(texto);
}

MedidaTexto& Grilla::Medida(const QFont& letra) const
{
    for (auto& [propia, medida] : medidas_)
        if (propia == letra) return *medida;
    // Pocas letras por grilla (la suya, en negrita, de otro tamaño): más sería un descuido.
    if (medidas_.size() >= 8) medidas_.clear();
    medidas_.emplace_back(letra, std::make_unique<MedidaTexto>(letra));
    return *medidas_.back().second;
}

// Cuántos renglones de esa letra caben en el alto de una fila (en una del alto de siempre,
// uno: lo común, que se pinta sin medir nada).
int Grilla::RenglonesEnAlto(const QFont& letra, int alto) const
{
    if (alto <= verticalHeader()->defaultSectionSize()) return 1;
    return (alto - MargenAlto()) / QFontMetrics(letra).lineSpacing();
}

Grilla::Renglones Grilla::RenglonesCelda(int fila, int columna, const QFont& letra, const QSize& caja) const
{
    const QString& texto = modelo_->Texto(fila, columna);
    const int caben = RenglonesEnAlto(letra, caja.height());
    if (caben > 1 && Partible(fila, columna) && !Medida(letra).Cabe(texto, caja.width())) {
        Renglones renglones;
        Medida(letra).Partir(texto, caja.width(), &renglones.lineas);
        if (renglones.lineas.size() > caben) {
            // Lo que no cabe en el alto de la fila termina en "…" en su último renglón.
            renglones.lineas[caben - 1] = renglones.lineas.mid(caben - 1).join(QLatin1Char(' ')) + QChar(0x2026);
            renglones.lineas.resize(caben);
            renglones.entero = false;
        }
        for (QString& linea : renglones.lineas) {
            const QString visible = Recortar(letra, linea, caja.width());
            renglones.entero = renglones.entero && visible == linea;
            linea = visible;
        }
        if (renglones.lineas.size() > 1) return renglones;
    }
    const QString visible = Recortar(letra, texto, caja.width());
    return {{visible}, visible == texto};
}

void Grilla::AnotarTopes(int desde, int hasta)
{
    topes_.resize(size_t(Columnas()), 0);
    MedidaTexto& medida = Medida(font());
    for (int fila = std::max(desde, FilasFijas()); fila < std::min(hasta, Filas()); ++fila)
        for (int columna = 0; columna < Columnas(); ++columna) {
            const QString& texto = modelo_->Texto(fila, columna);
            if (!texto.contains(QLatin1Char(' '))) continue;
            const Formato& formato = modelo_->FormatoDe(fila, columna);
            const bool propia = formato.tamano > 0 || formato.negrita;
            qreal& tope = topes_[size_t(columna)];
            tope = std::max(tope, (propia ? Medida(LetraCelda(fila, columna)) : medida).Tope(texto));
        }
}

void Grilla::AjustarAltos(int desde, int hasta)
{
    AnotarTopes(desde, hasta);
    if (!isVisible()) {
        // Los anchos aún no son los de la pantalla: se ajustan todas al mostrarse.
        anchosAltos_.clear();
        return;
    }
    const int desplazamiento = modelo_->DesplazamientoColumnas();
    std::vector<int> anchos(size_t(Columnas()), 0);
    bool porPartir = false;
    for (int columna = desplazamiento; columna < Columnas() && columna < int(descriptivas_.size()); ++columna) {
        if (!descriptivas_[size_t(columna)] || isColumnHidden(columna - desplazamiento)) continue;
        anchos[size_t(columna)] = columnWidth(columna - desplazamiento) - 2 * (kMargenCelda - 1);
        porPartir = porPartir || topes_[size_t(columna)] > anchos[size_t(columna)];
    }
    if (anchos != anchosAltos_) {
        anchosAltos_ = std::move(anchos);
        desde = 0;
        hasta = Filas();
    }
    // Lo común: todo cabe a lo ancho y ninguna fila creció, así que no hay nada que medir.
    if (!porPartir && !hayAltas_) return;
    const int filasTitulo = modelo_->DesplazamientoFilas();
    const bool todas = desde <= filasTitulo && hasta >= Filas();
    bool altas = false;
    QHeaderView* filas = verticalHeader();
    // Sin repintar en cada fila: la cabecera recalcularía la posición de todas en cada cambio.
    const bool repintar = filas->updatesEnabled();
    filas->setUpdatesEnabled(false);
    for (int fila = std::max(desde, filasTitulo); fila < std::min(hasta, Filas()); ++fila) {
        const int alto = AltoFila(fila);
        altas = altas || alto != filas->defaultSectionSize();
        if (filas->sectionSize(fila - filasTitulo) != alto) filas->resizeSection(fila - filasTitulo, alto);
    }
    filas->setUpdatesEnabled(repintar);
    hayAltas_ = altas || (hayAltas_ && !todas);
}

// El alto de una fila: el de siempre, o el de los renglones de su descripción más larga.
int Grilla::AltoFila(int fila) const
{
    int alto = verticalHeader()->defaultSectionSize();
    for (size_t columna = 0; columna < anchosAltos_.size(); ++columna) {
        const int ancho = anchosAltos_[columna];
        const QString& texto = modelo_->Texto(fila, int(columna));
        if (ancho <= 0 || !texto.contains(QLatin1Char(' '))) continue;
        // Una celda combinada con sus vecinas se lee en el alto de todo su tramo.
        if (combinar_ && CombinarColumna(int(columna)) &&
            ((fila - 1 >= FilasFijas() && modelo_->Texto(fila - 1, int(columna)) == texto) ||
             (fila + 1 < Filas() && modelo_->Texto(fila + 1, int(columna)) == texto)))
            continue;
        const Formato& formato = modelo_->FormatoDe(fila, int(columna));
        const QFont letra = formato.tamano > 0 || formato.negrita ? LetraCelda(fila, int(columna)) : font();
        if (Medida(letra).Cabe(texto, ancho) || !Partible(fila, int(columna))) continue;
        const int renglones = Medida(letra).Partir(texto, ancho);
        if (renglones > 1) alto = std::max(alto, renglones * QFontMetrics(letra).lineSpacing() + MargenAlto());
    }
    return alto;
}

Qt::Alignment Grilla::AlineacionColumna(int columna) const
{
    return columna >= 0 && columna < int(alineaciones_.size()) ? alineaciones_[size_t(columna)] : Qt::Alignment();
}

void Grilla::FijarAlineacionColumna(int columna, Qt::Alignment alineacion)
{
    if (columna < 0 || columna >= int(alineaciones_.size())) return;
    alineaciones_[size_t(columna)] = alineacion;
    if (columna < modelo_->DesplazamientoColumnas()) verticalHeader()->setDefaultAlignment(alineacion);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// --- Celdas.

quint32 Grilla::ColorFondoCelda(int fila, int columna) const { return modelo_->FormatoSeguro(fila, columna).fondo; }

void Grilla::FijarColorFondoCelda(int fila, int columna, quint32 color)
{
    modelo_->CambiarFormato(fila, columna, [color](Formato& formato) { formato.fondo = color; });
}

quint32 Grilla::ColorTextoCelda(int fila, int columna) const { return modelo_->FormatoSeguro(fila, columna).texto; }

void Grilla::FijarColorTextoCelda(int fila, int columna, quint32 color)
{
    modelo_->CambiarFormato(fila, columna, [color](Formato& formato) { formato.texto = color; });
}

bool Grilla::NegritaCelda(int fila, int columna) const { return modelo_->FormatoSeguro(fila, columna).negrita; }

void Grilla::FijarNegritaCelda(int fila, int columna, bool negrita)
{
    modelo_->CambiarFormato(fila, columna, [negrita](Formato& formato) { formato.negrita = negrita; });
    if (!modelo_->Existe(fila, columna)) return;
    MedirFilas(fila, fila + 1);
    AjustarAltos(fila, fila + 1);
}

double Grilla::TamanoFuenteCelda(int fila, int columna) const { return modelo_->FormatoSeguro(fila, columna).tamano; }

void Grilla::FijarTamanoFuenteCelda(int fila, int columna, double puntos)
{
    modelo_->CambiarFormato(fila, columna, [puntos](Formato& formato) { formato.tamano = puntos; });
    if (!modelo_->Existe(fila, columna)) return;
    MedirFilas(fila, fila + 1);
    AjustarAltos(fila, fila + 1);
}

Qt::Alignment Grilla::AlineacionCelda(int fila, int columna) const
{
    return modelo_->FormatoSeguro(fila, columna).alineacion;
}

void Grilla::FijarAlineacionCelda(int fila, int columna, Qt::Alignment alineacion)
{
    modelo_->CambiarFormato(fila, columna, [alineacion](Formato& formato) { formato.alineacion = alineacion; });
}

// --- Colores de la grilla.

quint32 Grilla::ColorFondo() const { return colorFondo_; }
quint32 Grilla::ColorFondoFijo() const { return colorFondoFijo_; }
quint32 Grilla::ColorSeleccion() const { return colorSeleccion_; }
quint32 Grilla::ColorTextoSeleccion() const { return colorTextoSeleccion_; }
quint32 Grilla::ColorFondoVacio() const { return colorFondoVacio_; }

void Grilla::FijarColorFondo(quint32 color)
{
    colorFondo_ = color;
    AplicarColores();
}

void Grilla::FijarColorFondoFijo(quint32 color)
{
    colorFondoFijo_ = color;
    AplicarColores();
}

void Grilla::FijarColorSeleccion(quint32 color)
{
    colorSeleccion_ = color;
    viewport()->update();
}

void Grilla::FijarColorTextoSeleccion(quint32 color)
{
    colorTextoSeleccion_ = color;
    viewport()->update();
}

void Grilla::FijarColorFondoVacio(quint32 color)
{
    colorFondoVacio_ = color;
    AplicarColores();
}

void Grilla::FijarColorLineas(quint32 color)
{
    colorLineas_ = color;
    viewport()->update();
}

void Grilla::FijarColorLineasFijas(quint32 color)
{
    colorLineasFijas_ = color;
    viewport()->update();
}

void Grilla::FijarColorBorde(quint32 color)
{
    colorBorde_ = color;
    viewport()->update();
}

void Grilla::FijarModoResaltado(Resaltado modo)
{
    resaltado_ = modo;
    viewport()->update();
}

bool Grilla::CombinarCeldas() const { return combinar_; }

void Grilla::FijarCombinarCeldas(bool combinar)
{
    combinar_ = combinar;
    anchosAltos_.clear();
    AjustarAltos(0, 0);
    viewport()->update();
}

bool Grilla::CombinarColumna(int columna) const
{
    return columna >= 0 && columna < int(combinables_.size()) && combinables_[size_t(columna)];
}

void Grilla::FijarCombinarColumna(int columna, bool combinar)
{
    if (columna < 0 || columna >= int(combinables_.size())) return;
    combinables_[size_t(columna)] = combinar;
    if (combinar_) {
        anchosAltos_.clear();
        AjustarAltos(0, 0);
    }
    viewport()->update();
}

void Grilla::AplicarColores()
{
    QPalette paleta = viewport()->palette();
    paleta.setColor(QPalette::Base, ColorQt(colorFondoVacio_));
    viewport()->setPalette(paleta);
    for (QHeaderView* cabecera : {horizontalHeader(), verticalHeader()}) {
        QPalette paletaCabecera = cabecera->palette();
        paletaCabecera.setColor(QPalette::Button, ColorQt(colorFondoFijo_));
        paletaCabecera.setColor(QPalette::Window, ColorQt(colorFondoFijo_));
        cabecera->setPalette(paletaCabecera);
        cabecera->viewport()->update();
    }
    viewport()->update();
}

void Grilla::AplicarCabeceras()
{
    horizontalHeader()->setVisible(modelo_->DesplazamientoFilas() > 0);
    verticalHeader()->setVisible(modelo_->DesplazamientoColumnas() > 0 && AnchoColumna(0) > 0);
    if (modelo_->DesplazamientoColumnas() > 0)
        verticalHeader()->setDefaultAlignment(AlineacionColumna(0) ? AlineacionColumna(0)
                                                                   : (Qt::AlignLeft | Qt::AlignVCenter));
    AplicarAnchos();
}

void Grilla::AplicarAnchos()
{
    // Todo se vuelve a medir: cambió la forma, qué filas son títulos o la letra.
    minimos_.assign(size_t(Columnas()), 0);
    codigos_.assign(size_t(Columnas()), 0);
    contenidos_.assign(size_t(Columnas()), 0);
    descriptivas_.assign(size_t(Columnas()), false);
    for (int columna = 0; columna < Columnas(); ++columna) AplicarAnchoColumna(columna);
    MedirFilas(0, Filas());
}

// --- Exportación.

void Grilla::RegistrarExportacion(ManejadorExportacion manejador) { ManejadorRegistrado() = std::move(manejador); }

void Grilla::FijarExportable(bool exportable) { exportable_ = exportable; }

QString Grilla::TituloVentana() const
{
    for (const QWidget* ventana = this; ventana; ventana = ventana->parentWidget())
        if (!ventana->windowTitle().isEmpty()) return ventana->windowTitle();
    return QString();
}

// --- Eventos.

void Grilla::keyPressEvent(QKeyEvent* evento)
{
    emit keyDown(evento->key(), evento->modifiers());
    if (evento->key() == Qt::Key_F5 && exportable_ && ManejadorRegistrado()) {
        ManejadorRegistrado()(*this, TituloVentana());
        evento->accept();
        return;
    }
    // Las letras no buscan filas: la grilla de siempre no lo hacía.
    if (!evento->text().isEmpty() && evento->text()[0].isPrint()) {
        evento->ignore();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void Grilla::keyReleaseEvent(QKeyEvent* evento)
{
    emit keyUp(evento->key(), evento->modifiers());
    QTableView::keyReleaseEvent(evento);
}

void Grilla::mousePressEvent(QMouseEvent* evento)
{
    ActualizarRaton(evento->position().toPoint());
    QTableView::mousePressEvent(evento);
    emit mouseDown(evento->button(), filaRaton_, columnaRaton_);
}

void Grilla::mouseReleaseEvent(QMouseEvent* evento)
{
    ActualizarRaton(evento->position().toPoint());
    QTableView::mouseReleaseEvent(evento);
    if (evento->button() == Qt::LeftButton) emit cellClicked(filaRaton_, columnaRaton_);
}

void Grilla::mouseDoubleClickEvent(QMouseEvent* evento)
{
    ActualizarRaton(evento->position().toPoint());
    QTableView::mouseDoubleClickEvent(evento);
    if (evento->button() == Qt::LeftButton) emit cellDoubleClicked(filaRaton_, columnaRaton_);
}

void Grilla::mouseMoveEvent(QMouseEvent* evento)
{
    ActualizarRaton(evento->position().toPoint());
    QTableView::mouseMoveEvent(evento);
    emit mouseMoved(filaRaton_, columnaRaton_);
}

void Grilla::focusInEvent(QFocusEvent* evento)
{
    QTableView::focusInEvent(evento);
    viewport()->update();
    emit focusIn();
}

void Grilla::focusOutEvent(QFocusEvent* evento)
{
    QTableView::focusOutEvent(evento);
    viewport()->update();
    emit focusOut();
}

bool Grilla::viewportEvent(QEvent* evento)
{
    // Apagada, la rueda la desplaza igual (Qt no le da a una grilla apagada nada del ratón).
    if (evento->type() == QEvent::Wheel && !isEnabled()) {
        wheelEvent(static_cast<QWheelEvent*>(evento));
        return true;
    }
    // La ayuda es la de la grilla entera, la que la ventana fija al mover el ratón.
    if (evento->type() == QEvent::ToolTip) {
        const auto* ayuda = static_cast<QHelpEvent*>(evento);
        if (toolTip().isEmpty()) QToolTip::hideText();
        else QToolTip::showText(ayuda->globalPos(), toolTip(), viewport());
        return true;
    }
    return QTableView::viewportEvent(evento);
}

void Grilla::changeEvent(QEvent* evento)
{
    QTableView::changeEvent(evento);
    if (evento->type() == QEvent::EnabledChange) DejarDesplazar();
    if (evento->type() == QEvent::FontChange) {
        escala_ = EscalaLetra(font());
        anchosAltos_.clear();
        medidas_.clear();
        topes_.clear();
        AnotarTopes(0, Filas());
        AplicarAnchos();
    }
}

// Una ventana apaga la grilla para que no se elija ni se cambie nada en ella, no para que deje
// de leerse: sus barras de desplazamiento siguen andando, aunque Qt las apague con la grilla.
// Nada más de ella recibe el ratón ni el teclado.
void Grilla::DejarDesplazar()
{
    if (isEnabled()) return;
    for (QScrollBar* barra : {horizontalScrollBar(), verticalScrollBar()})
        for (QWidget* parte = barra; parte && parte != this; parte = parte->parentWidget()) {
            parte->setAttribute(Qt::WA_Disabled, false);
            parte->update();
        }
}

void Grilla::FijarAvisoSinFilas(const QString& aviso)
{
    avisoSinFilas_ = aviso;
    viewport()->update();
}

QString Grilla::AvisoVisible() const
{
    if (Columnas() == 0 || Filas() > FilasFijas()) return QString();
    return avisoSinFilas_;
}

void Grilla::paintEvent(QPaintEvent* evento)
{
    modelo_->Pintada();
    if (auto* delegado = dynamic_cast<DelegadoGrilla*>(itemDelegate())) delegado->OlvidarTramos();
    QTableView::paintEvent(evento);
    PintarQuietas();
    if (const QString aviso = AvisoVisible(); !aviso.isEmpty()) {
        QPainter pintor(viewport());
        // Sobre el gris del área vacía se lee con el color del texto de siempre.
        pintor.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        const int margen = fontMetrics().height();
        pintor.drawText(viewport()->rect().adjusted(margen, margen, -margen, -margen),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, aviso);
    }
    // El borde alrededor de las celdas.
    const int filas = modelo_->rowCount();
    const int columnas = modelo_->columnCount();
    if (filas == 0 || columnas == 0) return;
    const int derecha = columnViewportPosition(columnas - 1) + columnWidth(columnas - 1);
    const int abajo = rowViewportPosition(filas - 1) + rowHeight(filas - 1);
    QPainter pintor(viewport());
    pintor.setPen(ColorQt(colorBorde_));
    if (derecha <= viewport()->width()) pintor.drawLine(derecha, 0, derecha, std::min(abajo, viewport()->height()));
    if (abajo <= viewport()->height()) pintor.drawLine(0, abajo, std::min(derecha, viewport()->width()), abajo);
}

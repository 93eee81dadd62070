/*
 * Shows one stored warehouse document at a time, an entry or a positive or negative adjustment,
 * with one window class serving the three kinds. The window code settles the kind on opening, and
 * each loading method settles it again through MostrarClase, which hands the labelled header rows
 * to the base window. That stored kind then selects the statement for the lines and the printed
 * layout. Printing reads the header back by row position, so the row order in the loading methods
 * and the indexes in Imprimir have to change together.
 */
#include "warehouse/widgets/FrmAlmRep.h"

#include "export/ParametrosReporte.h"
#include "platform/widgets/Grilla.h"
#include "shared/Programa.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/Ventanas.h"
#include "warehouse/widgets/ExportarDocumento.h"
#include "warehouse/widgets/FrmOtrLisAlm.h"

#include <QLineEdit>

namespace {

const RegistroVentana registroFrmAlmRep({"AlmRepEnt", "AlmRepPos", "AlmRepNeg"},
                                        [](const QString& codigo) { return new FrmAlmRep(codigo); });

// The longest header is that of the two adjustments, with six rows; an entry supplies five.
constexpr int kFilasCabecera = 6;

}  // namespace

FrmAlmRep::FrmAlmRep(const QString& codigo)
    : VentanaDocumentoGuardado({.nombre = "FrmAlmRep",
                                .filasCabecera = kFilasCabecera,
                                .ayudaImprimir = QStringLiteral("IM1"),
                                .columnasBusqueda = ColumnasBusquedaLineas(),
                                .tresCajas = TresCajasLineas,
                                .sinLineas = QStringLiteral("No hay suministros registrados.")})
{
    // Fallback title, kept when the code matches no document class; CargarVentana replaces it
    // otherwise.
    setWindowTitle(QStringLiteral("Almacenamiento > Reportes"));
    CargarVentana(codigo);
}

// The constructor calls this once the base is built, so the call resolves to this class's version.
void FrmAlmRep::CargarVentana(const QString& codigo)
{
    codigo_ = codigo;
    clase_ = ClaseDeCodigo(codigo);
    // Releasing the old registration first matters: assignment alone would construct the new one
    // while the old was still alive, and destroy the old one afterwards.
    inscripcion_.reset();
    inscripcion_ = std::make_unique<InscripcionReceptor<ReceptorDocumentoAlmacen>>(QStringList{codigo}, this);
    if (clase_) {
        const DatosClaseDocumento& datos = DatosClase(*clase_);
        setWindowTitle(QString::fromUtf8(datos.titulo));
        // El título se lee en la franja; una imagen que falta no es un error.
        MostrarTituloVentana(picTit_, this, RutaPrograma(QString::fromLatin1(datos.imagen)));
    }
    VolverInicial();
}

void FrmAlmRep::CargarEntrada(int id, const QString& documento, const QString& fuente, const QString& programa,
                              const QString& proveedor, const QString& representante, const QString& fecha,
                              int observacion)
{
    // Rows 0 to 4 are source, programme, date, supplier and representative. There is no adjustment
    // type, which is how Imprimir tells an entry apart.
    MostrarClase(ClaseDocumento::Entrada, id, documento,
                 {{"F. / Reposición:", fuente},
                  {"Programa:", programa},
                  {"Fecha:", fecha},
                  {"Proveedor:", proveedor},
                  {"Representante:", representante}},
                 observacion);
}

void FrmAlmRep::CargarPositivo(int id, const QString& documento, const QString& fuente, const QString& programa,
                               const QString& tipo, const QString& proveedor, const QString& representante,
                               const QString& fecha, int observacion)
{
    // The adjustment type takes row 3, pushing the supplier to row 4 and the representative to row
    // 5.
    MostrarClase(ClaseDocumento::Positivo, id, documento,
                 {{"F. / Reposición:", fuente},
                  {"Programa:", programa},
                  {"Fecha:", fecha},
                  {"Tipo de Ajuste:", tipo},
                  {"Proveedor:", proveedor},
                  {"Representante:", representante}},
                 observacion);
}

void FrmAlmRep::CargarNegativo(int id, const QString& documento, const QString& fuente, const QString& programa,
                               const QString& tipo, const QString& receptor, const QString& representante,
                               const QString& fecha, int observacion)
{
    // Same positions as a positive adjustment, with the recipient in row 4 in place of the
    // supplier.
    MostrarClase(ClaseDocumento::Negativo, id, documento,
                 {{"F. / Reposición:", fuente},
                  {"Programa:", programa},
                  {"Fecha:", fecha},
                  {"Tipo de Ajuste:", tipo},
                  {"Receptor:", receptor},
                  {"Representante:", representante}},
                 observacion);
}

void FrmAlmRep::MostrarClase(ClaseDocumento clase, int id, const QString& documento,
                             std::initializer_list<FilaCabecera> filas, int observacion)
{
    // Set before Mostrar, because SentenciaLineas and Imprimir depend on it; the class may differ
    // from the one the window was opened with.
    clase_ = clase;
    Mostrar(QString::fromLatin1(DatosClase(clase).codigo), id, documento, filas, observacion);
}

void FrmAlmRep::IniciarGrillaLineas()
{
    IniciarGrilla(vfxRep_, kColumnasLineas, TitulosLineas());
    AnchoColumnas(vfxRep_, kColumnasLineas, AnchosLineas());
}

SentenciaLista FrmAlmRep::SentenciaLineas(const BarraBusqueda& busqueda) const
{
    // With no class set, the statement is built as for an entry, so the empty optional is never
    // dereferenced.
    return SentenciaLineasDocumento(clase_.value_or(ClaseDocumento::Entrada), Documento(), busqueda);
}

void FrmAlmRep::Imprimir()
{
    // Without a class there is no layout to choose, so nothing is printed.
    if (!clase_) return;
    // Aquí la fecha va antes del tipo de ajuste y del proveedor o receptor.
    const bool ajuste = vfxCab_->Filas() > 5;
    // Rows 0 to 2 are common to all classes. With six rows, the type is read from 3, the other
    // party from 4 and the representative from 5; with five, the type goes out empty and the other
    // two come from 3 and 4.
    ExportarDocumentoAlmacen(*clase_, SentenciaCargada(),
                             ParametrosDocumento(*clase_, {.numero = txtNro_->text(),
                                                           .documento = txtDoc_->text(),
                                                           .fuente = Cabecera(0),
                                                           .programa = Cabecera(1),
                                                           .tipo = ajuste ? Cabecera(3) : QString(),
                                                           .parte = Cabecera(ajuste ? 4 : 3),
                                                           .representante = Cabecera(ajuste ? 5 : 4),
                                                           .fecha = Cabecera(2),
                                                           .total = txtTot_->text(),
                                                           .observacion = txtObs_->text()}));
}

void FrmAlmRep::AbrirLista()
{
    if (!clase_) return;
    FrmOtrLisAlm lista(codigo_);
    lista.Ejecutar();
}

ReceptorDocumentoAlmacen* FrmAlmRep::AbrirDirecta(const QString& codigo)
{
    // The cast crosses from the window to its receiver interface, and gives nullptr both when no
    // window was returned and when the window does not implement that interface. Callers must
    // check before loading a document.
    return dynamic_cast<ReceptorDocumentoAlmacen*>(AbrirVentanaDirecta(codigo));
}

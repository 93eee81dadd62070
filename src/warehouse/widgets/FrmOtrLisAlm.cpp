/*
 * Adapts the generic saved-document list to the three warehouse document classes. The option code
 * is turned into a class once, and that class picks the title, image, search columns, query and
 * messages. The code itself is kept too, because Entregar uses it to find who receives the chosen
 * row, while the class decides which of the receiver's methods is called.
 */
#include "warehouse/widgets/FrmOtrLisAlm.h"

#include "platform/widgets/Grilla.h"
#include "shared/ReceptorDocumentoAlmacen.h"
#include "shared/widgets/BarraLista.h"

FrmOtrLisAlm::FrmOtrLisAlm(const QString& codigo)
    : ListaDocumentosGuardados(QStringLiteral("FrmOtrLisAlm"),
                               QString::fromUtf8(
                                   DatosClase(ClaseDeCodigo(codigo).value_or(ClaseDocumento::Entrada)).tituloLista),
                               QString::fromLatin1(
                                   DatosClase(ClaseDeCodigo(codigo).value_or(ClaseDocumento::Entrada)).imagenLista),
                               TresCajasLista),
      codigo_(codigo),
      clase_(ClaseDeCodigo(codigo).value_or(ClaseDocumento::Entrada))
{
    // Called from this constructor's body because by now codigo_ and clase_ are set and virtual
    // calls reach the overrides of this class.
    AbrirLista();
}

void FrmOtrLisAlm::LlenarColumnas() { barra_->LlenarColumnas(ColumnasBusquedaLista(clase_), kColumnaInicialLista); }

void FrmOtrLisAlm::Cargar(bool buscar)
{
    const DatosClaseDocumento& datos = DatosClase(clase_);
    CargarDocumentos(TitulosLista(clase_), AnchosLista(clase_), SentenciaListaDocumentos(clase_, Busqueda(buscar)),
                     buscar, QString::fromUtf8(datos.sinGuardados), QString::fromUtf8(datos.sinBusqueda));
}

void FrmOtrLisAlm::Entregar(int fila)
{
    auto* receptor = ReceptoresRegistrados<ReceptorDocumentoAlmacen>::Buscar(codigo_);
    // With no receiver registered under the code, the choice is dropped without a message.
    if (!receptor) return;
    const auto celda = [this, fila](int columna) { return grilla_->Texto(fila, columna); };
    const auto numero = [&celda](int columna) { return celda(columna).toInt(); };
    // The cells go by position, in the column order of the class query. Entries use columns 0 to 7
    // and adjustments 0 to 8, so the closing number moves from 7 to 8. A cell that is not a number
    // arrives as 0.
    switch (clase_) {
    case ClaseDocumento::Entrada:
        receptor->CargarEntrada(numero(0), celda(1), celda(2), celda(3), celda(4), celda(5), celda(6), numero(7));
        break;
    case ClaseDocumento::Positivo:
        receptor->CargarPositivo(numero(0), celda(1), celda(2), celda(3), celda(4), celda(5), celda(6), celda(7),
                                 numero(8));
        break;
    case ClaseDocumento::Negativo:
        receptor->CargarNegativo(numero(0), celda(1), celda(2), celda(3), celda(4), celda(5), celda(6), celda(7),
                                 numero(8));
        break;
    }
}

#include "shared/BusquedaLista.h"

namespace {

QString Patron(Comparacion comparacion, const QString& texto, bool automatica)
{
    switch (comparacion) {
    case Comparacion::Contiene: return PatronContiene(texto);
    case Comparacion::Exacta: return PatronExacto(texto);
    case Comparacion::Costo: return automatica ? PatronInicio(texto) : PatronExacto(texto);
    case Comparacion::Inicio: break;
    }
    return PatronInicio(texto);
}

}  // namespace

bool AplicarBusqueda(ConstructorLista& lista, std::span<const EntradaBusqueda> entradas, const BarraBusqueda& barra)
{
    for (const EntradaBusqueda& entrada : entradas) {
        if (barra.columna != QString::fromUtf8(entrada.texto)) continue;
        const bool tres = !entrada.campos[1].campo.isEmpty();
        for (size_t i = 0; i < entrada.campos.size() && !entrada.campos[i].campo.isEmpty(); ++i) {
            const CampoBusqueda& campo = entrada.campos[i];
            const QString& texto = tres ? barra.cajas[i] : barra.caja;
            lista.Parecido(campo.campo, Patron(campo.comparacion, texto, barra.automatica));
        }
        return true;
    }
    return false;
}

SentenciaLista SentenciaBuscada(ConstructorLista& lista, std::span<const EntradaBusqueda> entradas,
                                const BarraBusqueda& barra, std::vector<ClaveOrden> orden)
{
    if (barra.buscar) AplicarBusqueda(lista, entradas, barra);
    lista.Ordenar(std::move(orden));
    if (!barra.buscar) lista.Primeros(kPrimeros);
    return lista.Sentencia();
}

QString MensajeSinActualizacion(const QString& lista)
{
    return QStringLiteral("El Sistema QUMA no tiene la actualización de ") + lista +
           QStringLiteral(".\n\nVea actualizaciones en:\nAdministración > Acerca del Sistema QUMA o presione (F11).");
}

CargaLista ArmarCarga(QStringList titulos, QList<int> anchos, int campos, SentenciaLista sentencia,
                      const BarraBusqueda& barra, const QString& sinResultado, const QString& sinDatos,
                      OpcionesCarga opciones)
{
    CargaLista carga;
    carga.titulos = std::move(titulos);
    carga.anchos = std::move(anchos);
    carga.campos = campos;
    carga.sentencia = std::move(sentencia);
    carga.mensajeVacio = barra.buscar ? sinResultado : sinDatos;
    carga.preguntar = barra.buscar ? opciones.preguntarAlBuscar : true;
    carga.columnaMarcas = opciones.columnaMarcas;
    return carga;
}

#pragma once

#include "admin/AperturaPreparada.h"
#include "shared/AdelantoProgreso.h"
#include "shared/BaseDatos.h"
#include "shared/Servicios.h"
#include "shared/disco/CapaAvance.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>

// La barra de la apertura de la gestión y lo que estima de cada parte: la preparación
// ("Cargando..."), la copia de respaldo, la transacción (los borrados, el inventario de
// apertura y su confirmación, mientras otro hilo revisa la copia y hace el archivo de la
// gestión cerrada) y la compactación.

// La barra de la apertura en pasos finos, que se reparten por el trabajo hecho.
constexpr int kPasosApertura = 1000;
// Dónde termina en la barra cada parte de la apertura, por lo que cada una tardó en la base
// nacional: la copia de respaldo un décimo y algo más (la copia se escribe rápido al
// principio y cada vez más lento hacia el final, cuando el disco ya no da abasto: sus
// últimos pasos visibles, que no pueden adelantarse, tardan varias veces lo que los primeros),
// la transacción (con la revisión de esa copia y el archivo de la gestión cerrada, que se
// hacen a la vez en otro hilo) casi la mitad y la compactación, que ya no vuelve a leer lo
// que tenía, lo que queda: algo más de un tercio. Así cada paso visible tarda más o menos
// lo mismo en toda la apertura. Una parte que termina antes de lo estimado deja su resto a
// la siguiente.
constexpr int kFinCopiasApertura = 150;
constexpr int kFinTransaccionApertura = 620;
// Los últimos pasos de la transacción son de su confirmación, que escribe en la base lo que
// la transacción cambió.
constexpr int kPasosConfirmacionApertura = 30;
// Lo que vale cada aviso de instrucciones del motor (las instrucciones que trabajan sobre
// páginas ya leídas, como ordenar un índice).
constexpr qint64 kBytesPorAvisoApertura = 1024;
// En la transacción las instrucciones rehacen tablas e índices en la cache (copiar las
// filas que quedan, crear los índices): cada una tarda como veinticuatro de las que sólo
// leen, y valen por eso para que la barra no se quede quieta mientras tanto.
constexpr qint64 kBytesPorAvisoTransaccion = 24 * kBytesPorAvisoApertura;
// Las páginas que la transacción de la apertura tiene en memoria, leídas o cambiadas. Las
// cambiadas que no caben se vuelcan al archivo antes de confirmar (con el diario ya en el
// disco, como en cualquier transacción): en la base nacional cambian cientos de megabytes
// de páginas (lo que se rehace de los IMM), que en memoria llevaban al proceso muy por
// encima de lo que el resto de la apertura usa. Tanta cache le basta para buscar las claves
// que quedan sin volver a leer cada página.
constexpr qint64 kCacheTransaccionAperturaKiB = 96000;
// Lo que lee el otro hilo mientras tanto: la copia de respaldo para revisarla y, si de ella
// sale el archivo de la gestión cerrada, para copiarla y para comparar lo escrito con ella.
// Revisarla (descifrar y recorrer cada página) cuesta por byte como cuatro de los que se
// leen para copiarla o compararla: en la base nacional, 12 s contra 5 s por las dos.
constexpr qint64 kPesoRevisionCopias = 4;

// El avance de la apertura por el trabajo hecho: los bytes que el motor lee y escribe en
// los archivos de base (la principal, sus diarios, la copia de respaldo, el archivo de la
// gestión cerrada, sus revisiones y la compactación), más las instrucciones del motor que
// trabajan en memoria. Las sentencias largas (revisar o copiar la base, vaciar una tabla,
// crear un índice, compactar) son una sola llamada al motor: el sistema de archivos del
// motor y su aviso de instrucciones cuentan dentro de ellas, y la barra avanza lo hecho
// sobre lo estimado, de a un paso, sin llegar al final antes de terminar. Mientras vive,
// los archivos del motor se cuentan por la capa que lo oye (CapaAvance).
class AvanceApertura {
public:
    // Con sólo las esperas (la preparación) avanza por las instrucciones del motor: lo que
    // lee y escribe en los archivos no suma, pero mientras espera al disco mira su reloj.
    enum class Archivos { Contados, SoloEsperas };
    // La primera parte llega hasta el paso fin de la barra.
    AvanceApertura(const QString& titulo, qint64 bytesEstimados, Archivos archivos = Archivos::Contados,
                   int fin = kPasosApertura);
    ~AvanceApertura();
    AvanceApertura(const AvanceApertura&) = delete;
    AvanceApertura& operator=(const AvanceApertura&) = delete;

    // Lo que cuenta otro hilo (las copias que corren junto a la transacción) se anota
    // aparte; sólo el hilo de la apertura mueve la barra. Con el otro hilo trabajando, la
    // barra va con el más atrasado de los dos: así no se adelanta al otro hilo y sigue
    // moviéndose mientras se lo espera.
    void Contar(qint64 bytes);
    // Una fila de la parte en curso, que se cuenta por filas.
    void ContarFila();

    // Una parte que el programa arma fila por fila (el inventario de apertura) se cuenta por
    // sus filas, que se saben antes de empezar: lo que el motor hace por cada una varía con
    // la base y no la adelanta. Así la barra llega al final de la parte con la última fila.
    void EmpezarPorFilas(qint64 filas, int fin);

    // Otro hilo empieza a trabajar, lo estimado en bytes, y lo suyo lleva la barra desde donde
    // está hasta el paso fin, aunque el hilo de la apertura pase entretanto a otras partes:
    // cada parte que empieza no lo vuelve a repartir. Avisa desde ese hilo cuando termina.
    void EmpezarAjeno(qint64 bytesEstimados, int fin);
    // Lo que el otro hilo cuenta desde ahora vale peso veces sus bytes.
    void PesarAjeno(qint64 peso) { pesoAjeno_ = peso; }
    void TerminarAjeno() { ajenoTerminado_ = true; }
    // El hilo de la apertura hizo lo suyo de la parte: lo que queda va con el otro hilo.
    void TerminarPropio();

    // Una parte nueva: desde donde está la barra hasta el paso fin, por lo que hace sobre lo
    // estimado.
    void EmpezarParte(qint64 bytesEstimados, int fin);
    // La última parte, la compactación, se lleva lo que queda de la barra por lo que lee y
    // escribe en la base, su diario y la copia que arma en un temporal, que cuenta más por
    // byte que lo demás.
    void EmpezarCompactacion(qint64 bytesEstimados);
    qint64 PesoEscritoTemporal() const { return pesoEscritoTemporal_; }

    // Un paso que falla dentro del motor no puede subir por él: se guarda y sube aquí, en
    // el próximo punto seguro.
    void Revisar();
    // La parte en curso terminó: la barra llega a su fin, con la base suelta.
    void TerminarParte();
    void Terminar();

    void Estimar(qint64 bytes);
    bool CuentaArchivos() const { return archivos_; }

    // Los archivos del motor dejan de contarse: vuelven a la capa de siempre.
    void SoltarArchivos();

private:
    // La barra va hasta lo hecho de la parte, sin pasar al otro hilo.
    void Mover();
    // Hasta dónde llega en la barra lo que lleva hecho el otro hilo.
    int ContadoAjeno() const;
    void AvanzarHasta(int paso);

    ProgresoEnCurso progreso_;
    qint64 estimados_;
    qint64 hechos_ = 0;
    int hecho_ = 0;
    AdelantoProgreso adelanto_;
    // Dónde empezó la parte en curso: lo hecho y el paso de la barra.
    qint64 hechosTramo_ = 0;
    int pasoTramo_ = 0;
    int finTramo_;
    qint64 pesoEscritoTemporal_ = 1;
    bool porFilas_ = false;
    std::exception_ptr falla_;
    std::thread::id hilo_ = std::this_thread::get_id();
    std::atomic<qint64> ajenos_ = 0;
    std::atomic<qint64> pesoAjeno_ = 1;
    qint64 ajenosTramo_ = 0;
    qint64 estimadosAjenos_ = 0;
    int pasoAjeno_ = 0;
    int finAjeno_ = 0;
    std::atomic<bool> ajenoTerminado_ = true;
    bool archivos_ = true;
    // Los archivos del motor cuentan para esta barra y esperan al disco sin dejarla quieta.
    std::optional<CapaAvance::Puesta> capa_;
};

// Una fila del inventario de apertura a la barra en curso, si hay una.
void ContarFilaApertura();

// El aviso de instrucciones de una conexión mientras dura un tramo, salga como salga: cada
// uno cuenta como bytes leídos en la barra en curso. Al terminar, la conexión vuelve al
// aviso que tenía.
class VigiaApertura {
public:
    explicit VigiaApertura(BaseDatos& bd, qint64 bytesPorAviso = kBytesPorAvisoApertura);

private:
    GanchoPrestado gancho_;
};

// Lo que cuenta cada parte, estimado por lo que cuenta en la base nacional. Lo estimado es
// lo que se cuenta: una parte que cuenta más deja la barra quieta antes de su final.
//
// La preparación, por las filas del libro y los lotes que recorre.
qint64 BytesEstimadosPreparacion(BaseDatos& bd);
// La copia de respaldo, de una base de esos bytes.
qint64 BytesEstimadosCopias(qint64 bytes);
// Las filas que escribe el inventario de apertura.
qint64 FilasInventarioApertura(const AperturaPreparada& apertura);
// La transacción, de una base de esos bytes, sin su confirmación.
qint64 BytesEstimadosTransaccion(qint64 bytes);
// Lo que suma a la transacción leer otra vez el libro, como la preparación, con la base tomada.
qint64 BytesEstimadosRelectura(BaseDatos& bd);
// Dónde termina en la barra la parte de los borrados; lo que sigue, hasta la confirmación,
// es del inventario de apertura.
int FinBorradosApertura(qint64 bytes, const AperturaPreparada& apertura);
// La confirmación de la transacción abierta en bd.
qint64 BytesEstimadosConfirmacion(const BaseDatos& bd);
// El otro hilo, con una base de esos bytes y si hace el archivo de la gestión cerrada.
qint64 BytesEstimadosCopiasAjenas(qint64 bytes, bool archivoGestion);
// La compactación de la base de bd.
qint64 BytesEstimadosCompactacion(BaseDatos& bd);

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

// Lo que una ventana ofrece a otra que le pasa un documento para mostrar. La ventana que
// llama la busca por su código de opción (shell/Ventanas.h): mientras no se registre, la
// llamada no hace nada.

// El visor de informes del almacén: carga y muestra un IMMA guardado (se abre si no lo estaba).
class ReceptorImm {
public:
    virtual ~ReceptorImm() = default;
    virtual void CargarImm(int idImma, int mes, const QString& mesTexto) = 0;
};

// El mismo visor con un IMMA por fuente (IMMA-F): la clave es el IMMAId, o el IMMAPId del
// programa de la fuente 2; fuente 1 a 3, o 0 para todas; programa 0 salvo en la fuente 2.
class ReceptorImf {
public:
    virtual ~ReceptorImf() = default;
    virtual void CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int fuente,
                           int programa) = 0;
};

// El visor de reportes consolidados (FrmQumRep): carga un reporte elegido en la lista de
// reportes guardados. Los conteos son los puntos registrados, reportados y consolidados
// guardados con el reporte; en los reportes por fuente la clave es la del IMMC o CPTC, o la
// del desglose por programa en la fuente 2; fuente 1 a 3, o 0 para todas; programa 0 salvo
// en la fuente 2. Cada método no hace nada salvo el que el visor redefine.
class ReceptorConsolidado {
public:
    virtual ~ReceptorConsolidado() = default;
    virtual void CargarImm(int id, int mes, const QString& mesTexto, int registrados, int reportados, int consolidados)
    {
        Q_UNUSED(id)
        Q_UNUSED(mes)
        Q_UNUSED(mesTexto)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
    }
    virtual void CargarRaa(int id, const QString& mesTexto, const QString& fuenteTexto, int registrados, int reportados,
                           int consolidados, int fuente, int programa)
    {
        Q_UNUSED(id)
        Q_UNUSED(mesTexto)
        Q_UNUSED(fuenteTexto)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
        Q_UNUSED(fuente)
        Q_UNUSED(programa)
    }
    virtual void CargarCpt(int id, const QString& trimestreTexto, int registrados, int reportados, int consolidados,
                           const QString& nivelMaximo, const QString& nivelMinimo)
    {
        Q_UNUSED(id)
        Q_UNUSED(trimestreTexto)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
        Q_UNUSED(nivelMaximo)
        Q_UNUSED(nivelMinimo)
    }
    virtual void CargarIfv(int id, const QString& mesTexto, int registrados, int reportados, int consolidados)
    {
        Q_UNUSED(id)
        Q_UNUSED(mesTexto)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
    }
    virtual void CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int registrados,
                           int reportados, int consolidados, int fuente, int programa)
    {
        Q_UNUSED(id)
        Q_UNUSED(mes)
        Q_UNUSED(mesTexto)
        Q_UNUSED(fuenteTexto)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
        Q_UNUSED(fuente)
        Q_UNUSED(programa)
    }
    virtual void CargarCpf(int id, int trimestre, const QString& trimestreTexto, const QString& fuenteTexto,
                           int registrados, int reportados, int consolidados, const QString& nivelMaximo,
                           const QString& nivelMinimo, int fuente, int programa)
    {
        Q_UNUSED(id)
        Q_UNUSED(trimestre)
        Q_UNUSED(trimestreTexto)
        Q_UNUSED(fuenteTexto)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
        Q_UNUSED(nivelMaximo)
        Q_UNUSED(nivelMinimo)
        Q_UNUSED(fuente)
        Q_UNUSED(programa)
    }
};

// --- Receptores de los selectores ------------------------------------------------------
//
// Un selector (de suministros, de puntos, ...) devuelve lo elegido a la ventana que lo
// abrió sin conocerla: la busca por el código de opción con que se abrió el selector
// (VentanaActual) entre los receptores registrados de su interfaz y le llama un método.
// Cada selector declara su interfaz en su propio encabezado de src/shared
// (ReceptorSuministro.h, ReceptorPunto.h, ...), con un método por forma de argumentos, y
// usa este registro con ella: ReceptoresRegistrados<ReceptorSuministro>.
//
// Contrato:
// - La ventana que recibe se inscribe mientras vive, con un miembro
//       InscripcionReceptor<ReceptorSuministro> inscripcion_{{"AlmEnt"}, this};
//   (uno o varios códigos; la ventana de varios códigos inscribe sólo el suyo).
// - Un código tiene a lo sumo un receptor: el último inscrito. Al destruirse una
//   inscripción se borra sólo si el código sigue siendo suyo, así una ventana que se
//   cierra después de abrirse otra con el mismo código no borra a la nueva.
// - Buscar da nullptr con un código sin receptor: el selector no llama nada.
// - Todo corre en el hilo de la interfaz; el registro no es dueño de los receptores.
template <typename Receptor>
class ReceptoresRegistrados {
public:
    static void Registrar(const QString& codigo, Receptor* receptor) { Tabla().insert(codigo, receptor); }
    static void Quitar(const QString& codigo, const Receptor* receptor)
    {
        auto encontrado = Tabla().find(codigo);
        if (encontrado != Tabla().end() && encontrado.value() == receptor) Tabla().erase(encontrado);
    }
    static Receptor* Buscar(const QString& codigo) { return Tabla().value(codigo, nullptr); }

private:
    static QHash<QString, Receptor*>& Tabla()
    {
        static QHash<QString, Receptor*> tabla;
        return tabla;
    }
};

// La inscripción de un receptor con sus códigos mientras vive la inscripción.
template <typename Receptor>
class InscripcionReceptor {
public:
    InscripcionReceptor(QStringList codigos, Receptor* receptor) : codigos_(std::move(codigos)), receptor_(receptor)
    {
        for (const QString& codigo : codigos_) ReceptoresRegistrados<Receptor>::Registrar(codigo, receptor_);
    }
    ~InscripcionReceptor()
    {
        for (const QString& codigo : codigos_) ReceptoresRegistrados<Receptor>::Quitar(codigo, receptor_);
    }
    InscripcionReceptor(const InscripcionReceptor&) = delete;
    InscripcionReceptor& operator=(const InscripcionReceptor&) = delete;

private:
    QStringList codigos_;
    Receptor* receptor_;
};

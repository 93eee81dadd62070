#pragma once

#include "shared/Servicios.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

// El escritorio de un banco de medida: se instala al crearlo, responde Sí, elige siempre
// la misma ruta, no abre nada y muestra por la consola las advertencias y errores.
class EscritorioBanco : public ServicioMensajes,
                        public ServicioProgreso,
                        public ServicioArchivos,
                        public ServicioEscritorio {
public:
    EscritorioBanco() { Servicios::Instalar(this, this, this, this); }
    ~EscritorioBanco() override { Servicios::Instalar(nullptr, nullptr, nullptr, nullptr); }
    EscritorioBanco(const EscritorioBanco&) = delete;
    EscritorioBanco& operator=(const EscritorioBanco&) = delete;

    void Mostrar(IconoMensaje icono, const QString& texto) override
    {
        if (icono != IconoMensaje::Informacion) std::fprintf(stderr, "%s\n", qPrintable(texto));
    }
    bool Preguntar(IconoMensaje, const QString&) override { return true; }
    void Iniciar(const QString&, int) override {}
    void Avanzar(int) override {}
    void Terminar() override {}
    QString ElegirArchivoAbrir(const QString&, const QString&, const QString&) override { return ruta; }
    QString ElegirArchivoGuardar(const QString&, const QString&, const QString&) override { return ruta; }
    QString ElegirCarpeta(const QString&, const QString&) override { return QString(); }
    void AbrirArchivo(const QString&, const std::function<void()>&) override {}
    [[noreturn]] void TerminarPrograma() override { std::exit(1); }

    QString ruta;
};

// Anota cuándo termina cada paso de la ventana de progreso.
class EscritorioPasos : public EscritorioBanco {
public:
    void Iniciar(const QString&, int) override
    {
        pasos.clear();
        reloj.start();
    }
    void Avanzar(int hecho) override
    {
        pasos.resize(size_t(hecho) + 1, 0.0);
        pasos[size_t(hecho)] = double(reloj.nsecsElapsed()) / 1e9;
    }

    QElapsedTimer reloj;
    std::vector<double> pasos;  // segundos desde el inicio al terminar el paso i
};

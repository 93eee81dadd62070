#pragma once

#include "contacts/Contactos.h"
#include "lists/widgets/VentanaEleccion.h"

#include <optional>

class QPushButton;

// La base de los selectores de contactos (representantes, receptores, proveedores): el
// selector de listas (VentanaEleccion) con lo que la familia agrega.
//
// Contrato con el selector derivado:
// - Su constructor da el nombre de la lista de FamiliaListas (sus entradas de búsqueda,
//   la primera elegida al abrir), el título, el código de opción con que se abrió
//   (VentanaActual) y la ayuda de "&Registrar"; termina con Abrir() (VentanaEleccion) y
//   después deshabilita "&Registrar" si el código no registra (AdmMod...). La base agrega
//   "&Registrar" (CmdRegistrar) entre "&Aceptar" y "&Cancelar" y quita la bandera de
//   tecleo: Enter en una caja siempre busca.
// - Cargar(buscar) y Entregar(fila): como en VentanaEleccion. CargarGuardado(id) arma la
//   cabecera y carga sólo ese contacto (base abierta, sin aviso si no está).
// - Supr en una fila de datos: la fila se pone roja; si Necesario(fila) (de serie, el
//   identificador 0) se muestra el error de Textos().necesario y nada más; si no, las dos preguntas (pregunta "Que",
//   confirmacion "Exc"), Inactivar(id) con la base abierta, la fila sale de la lista y el
//   aviso Inactivado(). Un No o el rechazo vuelven la fila a gris. Si la lista queda sin filas,
//   sus controles y "&Aceptar" se deshabilitan y "&Cancelar" toma el foco, amarillo;
//   "&Registrar" sigue.
// - "&Registrar": el menú "Registrar" (MnuReg) sobre el botón. "Nuevo" llama
//   AbrirRegistro(true, 0). "Modificar" exige la fila gris ("ACListaMod" si no; el foco a la
//   grilla o, deshabilitada, al botón amarillo), después PuedeModificar(fila) (que avisa
//   por su cuenta si niega), deja el identificador en IdSeleccionado y llama
//   AbrirRegistro(false, id). Cerrado el menú sin elegir, el botón queda amarillo con el foco.
// - AbrirRegistro muestra la ventana de registro modal y devuelve el identificador
//   guardado o nada si se canceló; con uno, el selector corre CargarNuevoRegistro.
// - Los identificadores se leen de la columna 0 como enteros.
class SelectorContactos : public VentanaEleccion {
    Q_OBJECT

public:
    // Lista sólo el contacto guardado, elegido (gris): Enter lo entrega. Si la lista estaba
    // vacía, sus controles vuelven a habilitarse.
    void CargarNuevoRegistro(int id);

protected:
    struct TextosInactivacion {
        QString necesario;     // el error para la fila 0
        QString pregunta;      // "Que"
        QString confirmacion;  // "Exc"
    };

    SelectorContactos(const QString& nombre, const QString& titulo, const char* lista, const QString& codigo,
                      const QString& ayudaRegistrar);

    virtual void CargarGuardado(int id) = 0;
    virtual TextosInactivacion Textos(int fila) const = 0;
    virtual QString Inactivado() const = 0;  // el aviso final
    virtual void Inactivar(int id) = 0;
    virtual std::optional<int> AbrirRegistro(bool nuevo, int id) = 0;
    virtual bool PuedeModificar(int fila)
    {
        Q_UNUSED(fila)
        return true;
    }
    // La fila que el sistema necesita y no se inactiva.
    virtual bool Necesario(int fila) const { return IdFila(fila) == 0; }

    void LlenarColumnas() override;
    bool QuitaFilas() const override { return true; }
    bool Quitar(int fila) override;
    void AlQuitar() override;

    int IdFila(int fila) const;
    // Lo escrito en la barra, para la sentencia de la lista.
    BusquedaContacto Busqueda(bool buscar) const;
    bool ListaHabilitada() const;
    void HabilitarLista(bool habilitada);

    QString codigo_;  // VentanaActual al abrirse
    QPushButton* cmdRegistrar_;

private slots:
    void on_CmdRegistrar_clicked();

private:
    void Registrar(const QString& opcion);
    void ElegirGrilla();

    const char* lista_;
};

#pragma once

#include "ApoyoFrmAdmMod.h"

#include "admin/widgets/FrmAdmEli.h"

#include <QPointer>
#include <QStringList>

#include <initializer_list>
#include <string_view>

// La institución de ModificacionPrueba en la etapa 9 de la gestión 2026 con sus fuentes y
// los tipos de movimiento, y la ventana de eliminaciones abierta desde el menú.
//
// El libro: el inventario inicial (tipo 20, ajuste 1) y cuatro documentos, del más viejo al
// más nuevo: la entrada 1 (F-100, 10/02), el ajuste positivo 2 (AP-7, 05/03), la
// distribución 1 (20/03, se lleva todo el lote 2) y el ajuste negativo 1 (01/04).
class EliminacionPrueba : public ModificacionPrueba {
protected:
    EliminacionPrueba();

    void LibroConDocumentos();
    // Un mes del punto con una fila en cada tabla que guarda la importación (la supervisión,
    // sólo si el mes cierra un trimestre); tipo "Archivo de Consolidación" salvo otro.
    void MesDelPunto(int punto, int mes, const char* tipo = "Archivo de Consolidación", int gestion = 2026);

    // Abre la ventana desde el menú con ese código (false si el perfil no la deja abrir).
    bool AbrirEliminaciones(const char* codigo);
    // "&Nuevo" con la contraseña del usuario escrita en la ventana de contraseña.
    void NuevoConClave();
    Grilla* Lista() const;
    QPushButton* BotonEli(const char* nombre) const;
    // Elige la fila con la grilla enfocada y pide la eliminación con Supr, respondiendo
    // las preguntas con esas respuestas.
    void SuprimirFila(int fila, std::initializer_list<bool> respuestas = {});
    // Las columnas visibles de una fila de la lista, separadas por "|".
    QString FilaVisible(int fila) const;
    QStringList Leer(std::string_view sql) const;

    QPointer<FrmAdmEli> eli;
};

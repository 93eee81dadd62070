#pragma once

#include "contacts/Contactos.h"

#include <QString>
#include <QStringList>

#include <optional>

// Los representantes (TblRepresentantes): las personas que firman los documentos del
// almacén, las distribuciones, los reportes de los puntos de información y los controles
// de saldos. Su lista en el selector (FrmOtrLisRep), su entrega a la ventana que lo abrió
// y su registro (FrmOtrRegRep). Todo corre sobre ConexionActual(), que el llamador abrió;
// los textos escritos van siempre enlazados y son literales (un % no es comodín).

// Filas que la lista muestra a lo sumo, también al buscar.
constexpr int kFilasListaRepresentantes = 50;

// Las tres cajas de "Representante": comienzos de nombres, apellido paterno y materno.
using BusquedaRepresentantes = BusquedaContacto;

// Los representantes que el código de opción ofrece, con sus siete campos: RepId, nombres,
// los dos apellidos, documento y sigla del lugar de expedición, teléfono, RepSts y RepAct;
// por apellidos y nombres, los primeros kFilasListaRepresentantes. Sólo los que tienen su
// departamento. Activos y sin la fila 0 para los documentos; activos con la fila 0 para
// "QumPunCpt"; la fila 0 y los inactivos también para "AdmHerSal" y cualquier otro código;
// los inactivos sin la fila 0 para "AdmModRep".
SentenciaLista SentenciaListaRepresentantes(const QString& codigo, const BusquedaRepresentantes& busqueda);
// El representante recién guardado, solo, con los mismos campos y sin condición del código.
SentenciaLista SentenciaRepresentanteGuardado(int id);

// La fila elegida, tal como la muestra la lista.
struct RepresentanteElegido {
    int id = 0;
    QString nombres;
    QString apellidos;  // paterno y materno
    QString documento;  // número y sigla
    int estado = 0;     // RepSts

    // nombres & " " & apellidos & ", " & documento
    QString Texto() const;
};

// El código entrega sólo el identificador ("AdmModRep").
bool EntregaSoloIdRepresentante(const QString& codigo);
// Llama al receptor inscrito con el código (ReceptorRepresentante.h) con lo que ese código
// recibe. false si no llamó a nadie: un código fuera de la tabla o sin receptor.
bool EntregarRepresentante(const QString& codigo, const RepresentanteElegido& representante);

// --- Registro.

struct DatosRepresentante {
    QString nombres;
    QString paterno;
    QString materno;
    QString documento;
    QString expedido;  // DepCod, texto: "01" sigue siendo "01"
    QString celular;
    QString correo;
    int profesion = 0;  // PrfId
    int cargo = 0;      // CarId
    int estado = 0;     // RepSts: 0 "INCOMPLETOS", 1 "COMPLETOS"
};

// Un representante guardado como lo muestra el registro: los combos se eligen por texto.
struct RepresentanteLeido {
    DatosRepresentante datos;
    QString siglaExpedido;
    QString profesion;
    QString cargo;
};

// El representante con su lugar de expedición, profesión y cargo; nada si falta alguno.
std::optional<RepresentanteLeido> LeerRepresentante(int id);

// Si otro representante ya tiene ese número de documento expedido en ese lugar (sobre la
// base principal, con su propia conexión).
bool ExisteDocumentoRepresentante(const QString& documento, const QString& expedido);

// La caja cuyo cambio arma la lista de nombres parecidos.
enum class CajaSimilar { Nombres, Paterno, Materno, Documento };
// Hasta 20 líneas "nombres, paterno materno, documento" de los representantes, activos o
// no, que empiezan como lo escrito en esa caja (y, para los apellidos, como la primera
// letra de las cajas anteriores). Un documento que empieza con "0" no busca: lista vacía.
QStringList ListarRepresentantesSimilares(CajaSimilar caja, const DatosRepresentante& escritos);

// Guarda un representante nuevo, activo, con la clave mayor más uno leída dentro de la
// misma transacción, y la marca de último uso; devuelve su RepId. Un error deshace todo.
int GuardarRepresentante(const DatosRepresentante& datos);
// Reescribe los datos del representante y lo deja activo; con la marca de último uso.
void ModificarRepresentante(int id, const DatosRepresentante& datos);
// Lo deja inactivo (RepAct 0); nada más.
void InactivarRepresentante(int id);

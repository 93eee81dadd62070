#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// El registro de la institución: su fila única de TblAdministrativos, un responsable
// nuevo por cada registro (TblResponsables) y su propio almacén, el punto de información 0.
// Todo trabaja sobre ConexionActual() salvo lo que dice conexión propia.

struct ResponsableInstitucion {
    QString nombres;
    QString paterno;
    QString materno;
    QString documento;
    QString expedido;  // DepCod del lugar de expedición (texto: "01" sigue siendo "01")
    int profesion = 0;
    int cargo = 0;
    QString celular;
    QString correo;
};

struct DatosAdministrativos {
    int nivel = 0;  // nivel de consolidación con que se llenó la ventana
    QString codigo;
    int tipo = 0;          // 0 almacén y consolidación, 1 sólo almacén, 2 sólo consolidación
    QString departamento;  // DepCod
    QString red;
    QString municipio;
    QString clase;
    QString institucion;
    QString direccion;
    QString telefono;
    QString maximo;
    QString minimo;
    QString cpu;
    QString ram;
    QString sistema;
    ResponsableInstitucion responsable;
};

// Guarda el registro en una transacción: el responsable nuevo (clave más alta + 1), la
// fila de la institución que apunta a él, el punto 0 (nombre y sigla por nivel, inactivo
// con el tipo 2), la etapa 3 si estaba en la 2, la modificación "Manejo de Información"
// si el tipo cambió respecto de TipoManejoInformacion, y el sello de último uso; después
// recarga los datos de ingreso. Sin la fila de la institución o sin el punto 0 no
// escribe nada y lanza un error.
void GuardarDatosAdministrativos(const DatosAdministrativos& datos);

// El responsable actual tal como lo muestra la ventana: la sigla del lugar de
// expedición, la profesión y el cargo por su nombre. Nada si el más nuevo no tiene los tres.
struct ResponsableMostrado {
    QString nombres, paterno, materno, documento, expedido, profesion, cargo, celular, correo;
};
std::optional<ResponsableMostrado> LeerResponsableActual();

// CPU, RAM y SO guardados de la computadora; vacíos sin fila de la institución.
struct DatosComputadora {
    QString cpu, ram, sistema;
    bool operator==(const DatosComputadora&) const = default;
};
DatosComputadora LeerComputadoraGuardada();
// Lo que la computadora dice de sí misma para las tres cajas. Modo "Cargar": lo leído.
// Modo "Actualizar": lo leído sólo si difiere de lo mostrado y el usuario acepta
// actualizarlo. Nada cuando no cambia: sin acceso a la información (ya avisó), nada
// legible (avisa que faltan permisos), igual a lo mostrado o respuesta No.
std::optional<DatosComputadora> CargarDatosComputadora(const QString& modo, const DatosComputadora& mostrados);

// Los primeros 50 códigos de la tabla de redes del nivel que empiezan con el texto, cada
// uno "Código: <código>,  Nombre: <nombre>". Nada en los niveles sin tabla (6 y otros).
std::optional<QStringList> CodigosSimilares(int nivel, const QString& inicio);
// El código está en la tabla de redes del nivel (conexión propia); sin tabla, true.
bool CodigoRegistradoRedes(int nivel, const QString& codigo);

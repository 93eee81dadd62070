// Capturas de los contactos: representantes, proveedores y receptores, cada uno con su
// selector y su registro.

#include "Capturas.h"

#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrLisRec.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "contacts/widgets/FrmOtrRegPro.h"
#include "contacts/widgets/FrmOtrRegRec.h"
#include "contacts/widgets/FrmOtrRegRep.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QLineEdit>

namespace {

// Lo que varía entre las capturas de un tipo de contacto.
struct ContactoCaptura {
    // Several INSERT statements separated by semicolons, run as one script before the first
    // selector is built.
    const char* filas;         // los contactos de ejemplo
    const char* ventanaLista;  // la ventana que abre el selector para elegir
    int filaElegida;
    const char* ventanaModificar;  // la opción que abre el selector para modificar
    const char* nombreNuevo;       // lo que se escribe en el registro nuevo
    // Has to be an id that filas inserts, because the modify form is opened on it: 11 for the
    // representatives, 2 for the suppliers and the receivers.
    int idModificar;
};

// El selector del contacto con su lista y una fila elegida, el selector de la opción de
// modificar, y el registro: nuevo con nombres parecidos y modificar.
template <class Lista, class Registro>
void CapturarContacto(Capturas& capturas, const ContactoCaptura& c)
{
    // The image names come from the Qt class name, so FrmOtrLisRep yields "FrmOtrLisRep-elegido".
    // Each class needs its own Q_OBJECT, since without it className() would return the name of the
    // base class.
    const QString lista = QString::fromLatin1(Lista::staticMetaObject.className());
    const QString registro = QString::fromLatin1(Registro::staticMetaObject.className());
    AbrirBaseDatos();
    EscribirGuionMuestra(c.filas);
    // VentanaActual is shared state, set before the selector is constructed so that the new window
    // already finds the right opener.
    VentanaActual = QString::fromLatin1(c.ventanaLista);
    {
        // The block destroys this selector before VentanaActual changes, so the two openers never
        // share a window.
        Lista selector;
        selector.show();
        Procesar();
        capturas.Guardar(&selector, lista);
        // The template keyword is required because the type of selector depends on Lista. If there
        // is no grid named VfxLis, no row is chosen but the image is still saved.
        if (auto* grilla = selector.template findChild<Grilla*>("VfxLis")) {
            grilla->FijarFila(c.filaElegida);
            grilla->setFocus();
        }
        capturas.Guardar(&selector, lista + "-elegido");
    }
    VentanaActual = QString::fromLatin1(c.ventanaModificar);
    {
        Lista selector;
        selector.show();
        // The opener goes into the name, for example "FrmOtrLisRep-AdmModRep", which keeps this
        // image apart from the two earlier ones.
        capturas.Guardar(&selector, lista + '-' + VentanaActual);
    }
    {
        // A new record is opened with true and id 0, while the modify form below takes false and a
        // real id.
        Registro nuevo(true, 0);
        nuevo.show();
        Procesar();
        if (auto* nombre = nuevo.template findChild<QLineEdit*>("TxtNom")) {
            nombre->setFocus();
            // setText emits textChanged but not textEdited, so only a form listening to the former
            // reacts to this name. The focus is already on the field by then.
            nombre->setText(QString::fromLatin1(c.nombreNuevo));
        }
        capturas.Guardar(&nuevo, registro + "-nuevo");
    }
    {
        Registro modificar(false, c.idModificar);
        modificar.show();
        capturas.Guardar(&modificar, registro + "-modificar");
    }
    // Leaves a fixed value instead of the previous one, so the next capture does not inherit the
    // modify option.
    VentanaActual = QStringLiteral("Mdi");
}

void CapturarRepresentantes(const EntornoCaptura& e)
{
    // The list class goes first and the form class second. The sample mixes states: 12 has RepSts
    // 0 and 13 has RepAct 0, while 11, the one modified, has both at 1. The designated
    // initializers must follow the order of the struct fields.
    CapturarContacto<FrmOtrLisRep, FrmOtrRegRep>(
        e.capturas,
        {.filas = "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP');"
                  "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, "
                  "PrfId, CarId, RepSts, RepAct) VALUES (11, 'MARIA ELENA', 'GUTIERREZ', 'FLORES', '4567891', '2', "
                  "'71234567', 'maria@salud.bo', 1, 1, 1, 1), (12, 'JUAN CARLOS', 'MAMANI', 'QUISPE', '3214569', "
                  "'7', '76543210', 'juan@salud.bo', 1, 1, 0, 1), (13, 'ROSA', 'VARGAS', 'LIMA', '0', '8', "
                  "'3456789', 'rosa@salud.bo', 1, 1, 1, 0);",
         .ventanaLista = "AlmEnt",
         .filaElegida = 1,
         .ventanaModificar = "AdmModRep",
         .nombreNuevo = "MA",
         .idModificar = 11});
}

// Los proveedores de la referencia van primero en el selector.
void CapturarProveedores(const EntornoCaptura& e)
{
    // ProTip is 2 for 101 and 102 and 1 for the rest. Supplier 2 has ProSts 0 and is the one
    // opened to modify; its name also begins with the "D" typed in the new form.
    CapturarContacto<FrmOtrLisPro, FrmOtrRegPro>(
        e.capturas,
        {.filas = "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) "
                  "VALUES (101, 'CEASS CENTRAL DE ABASTECIMIENTO', 'AV. MONTES 770', '2112233', '2112234', "
                  "'ceass@salud.bo', 1, 1, 2), (102, 'LABORATORIOS INTI S.A.', 'CALLE CHUQUISACA 2', '2223344', "
                  "'2223345', 'ventas@inti.bo', 1, 1, 2), (1, 'FARMACIA SAN LUIS', 'AV. 6 DE AGOSTO 2170', "
                  "'2445566', '2445567', 'sanluis@farma.bo', 1, 1, 1), (2, 'DISTRIBUIDORA MEDICA DEL SUR', "
                  "'CALLE 21 DE CALACOTO', '2778899', '2778890', 'dms@sur.bo', 0, 1, 1), (3, 'IMPORTADORA ANDINA', "
                  "'AV. BUSCH 1500', '2334455', '2334456', 'andina@imp.bo', 1, 0, 1);",
         .ventanaLista = "AlmPos",
         .filaElegida = 3,
         .ventanaModificar = "AdmModPro",
         .nombreNuevo = "D",
         .idModificar = 2});
}

// "Sin Receptor" está entre los receptores activos del selector.
void CapturarReceptores(const EntornoCaptura& e)
{
    // "HOSPITAL" begins the names of receivers 1 and 3, so the new form is given a name with two
    // close matches. The record modified is 2, which has RecSts 0.
    CapturarContacto<FrmOtrLisRec, FrmOtrRegRec>(
        e.capturas,
        {.filas = "INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) VALUES "
                  "(1, 'HOSPITAL DE CLINICAS', 'AV. SAAVEDRA 2245', '2229988', '2229989', 'clinicas@salud.bo', 1, "
                  "1), (2, 'CENTRO DE SALUD VILLA FATIMA', 'CALLE TUMUSLA 455', '2213344', '2213345', "
                  "'vfatima@salud.bo', 0, 1), (3, 'HOSPITAL DEL NORTE', 'AV. JUAN PABLO II', '2861122', '2861123', "
                  "'norte@salud.bo', 1, 1), (4, 'PUESTO DE SALUD ACHOCALLA', 'PLAZA PRINCIPAL', '2890011', "
                  "'2890012', 'achocalla@salud.bo', 1, 0);",
         .ventanaLista = "AlmNeg",
         .filaElegida = 2,
         .ventanaModificar = "AdmModRec",
         .nombreNuevo = "HOSPITAL",
         .idModificar = 2});
}

// These objects are constructed during static initialization, and that is where each capture
// function is handed over with its number and name.
const RegistroCaptura capturaRepresentantes(90, "Representantes", CapturarRepresentantes);
const RegistroCaptura capturaProveedores(91, "Proveedores", CapturarProveedores);
const RegistroCaptura capturaReceptores(92, "Receptores", CapturarReceptores);

}  // namespace

/*
 * Builds and runs the SQL shared by contact tables whose column names differ only in a fixed
 * prefix. Callers describe the table with a TablaContacto; its names are spliced into the
 * statement text, while contact data and keys travel as bound values. List functions return a
 * builder or a statement that the caller runs, whereas the other reads run at once. The insert and
 * the full update each open a Transaccion, write the row, call GuardarUltimoIngreso() and end with
 * Confirmar(), in that order.
 */
#include "contacts/Contactos.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"

namespace {

constexpr int kFilasSimilares = 20;

// "a.RecNom" desde el prefijo fijo de la tabla.
QString Campo(const TablaContacto& tabla, const char* campo)
{
    return QStringLiteral("a.%1%2").arg(QLatin1String(tabla.prefijo), QLatin1String(campo));
}

// The alias must stay the same as the one Campo() writes, because the SELECT texts qualify their
// columns with it. The INSERT and UPDATE texts use the bare table name and unqualified columns
// instead.
QString Desde(const TablaContacto& tabla) { return QLatin1String(tabla.tabla) + QStringLiteral(" AS a"); }

// The order is a contract with whoever reads the rows: 0 Id, 1 Nom, 2 Dir, 3 Tel, 4 Cor, 5 Sts, 6
// Act and, with conTipo, 7 Tip. The CASE columns get no alias, so they are best read by position.
// Fax is not listed; LeerContacto() fetches it.
QString CamposLista(const TablaContacto& tabla)
{
    QStringList campos;
    for (const char* campo : {"Id", "Nom", "Dir", "Tel", "Cor", "Sts", "Act"}) {
        const QString columna = Campo(tabla, campo);
        // qstrcmp compares the characters, where == would compare pointers. With prefix "Pro",
        // "Dir" becomes CASE WHEN a.ProId = 0 THEN '' ELSE a.ProDir END, while "Nom" stays
        // a.ProNom.
        const bool dato = qstrcmp(campo, "Dir") == 0 || qstrcmp(campo, "Tel") == 0 || qstrcmp(campo, "Cor") == 0;
        // La fila 0 ("Sin Proveedor", "Sin Receptor") guarda "0" en sus datos: no son datos.
        campos << (dato ? QStringLiteral("CASE WHEN %1 = 0 THEN '' ELSE %2 END").arg(Campo(tabla, "Id"), columna)
                        : columna);
    }
    if (tabla.conTipo) campos << Campo(tabla, "Tip");
    return campos.join(QStringLiteral(", "));
}

// This order must match the placeholders of both writes: Nom, Dir, Tel, Fax, Cor, Sts.
// GuardarContacto() puts the key before these six and ModificarContacto() puts it after them.
QVariantList Valores(const DatosContacto& d) { return {d.nombre, d.direccion, d.telefono, d.fax, d.correo, d.estado}; }

}  // namespace

QStringList PrimerasLineas(const ConstructorLista& lista, int cantidad)
{
    SentenciaLista sentencia = lista.Sentencia();
    // The clause goes at the end of the text, so its value has to be the last one bound. The list
    // must arrive without a limit of its own.
    sentencia.sql += QStringLiteral(" LIMIT ?");
    sentencia.valores << cantidad;
    QStringList lineas;
    Consulta consulta(ConexionActual(), sentencia.sql.toStdString(), sentencia.valores);
    while (consulta.Siguiente()) lineas << consulta.Texto(0);
    return lineas;
}

ConstructorLista ListaContactos(const TablaContacto& tabla, const BusquedaContacto& busqueda)
{
    ConstructorLista lista(CamposLista(tabla), Desde(tabla));
    if (!busqueda.buscar) return lista;
    // A column that matches neither entry adds no condition, so the whole list comes back even
    // with buscar set.
    if (busqueda.columna == QString::fromUtf8(tabla.entradaNombre)) {
        lista.Parecido(Campo(tabla, "Nom"), PatronInicio(busqueda.partes[0]));
        lista.Parecido(Campo(tabla, "Dir"), PatronInicio(busqueda.partes[1]));
        lista.Parecido(Campo(tabla, "Tel"), PatronInicio(busqueda.partes[2]));
    } else if (busqueda.columna == QStringLiteral("Correo Electrónico")) {
        lista.Parecido(Campo(tabla, "Cor"), PatronInicio(busqueda.texto));
    }
    return lista;
}

SentenciaLista SentenciaContactoGuardado(const TablaContacto& tabla, int id)
{
    ConstructorLista lista(CamposLista(tabla), Desde(tabla));
    lista.Donde(Campo(tabla, "Id") + QStringLiteral(" = ?"), {id});
    return lista.Sentencia();
}

std::optional<DatosContacto> LeerContacto(const TablaContacto& tabla, int id)
{
    // The aliases let the reads below use the same names whatever the table prefix is; the address
    // comes back as Dcc.
    const QString sql = QStringLiteral(
                            "SELECT %1 AS Nom, %2 AS Dcc, %3 AS Tel, %4 AS Fax, %5 AS Cor, %6 AS Sts "
                            "FROM %7 WHERE %8 = ?")
                            .arg(Campo(tabla, "Nom"), Campo(tabla, "Dir"), Campo(tabla, "Tel"), Campo(tabla, "Fax"),
                                 Campo(tabla, "Cor"), Campo(tabla, "Sts"), Desde(tabla), Campo(tabla, "Id"));
    Consulta consulta(ConexionActual(), sql.toStdString(), {id});
    if (!consulta.Siguiente()) return std::nullopt;
    DatosContacto d;
    d.nombre = consulta.Texto("Nom");
    d.direccion = consulta.Texto("Dcc");
    d.telefono = consulta.Texto("Tel");
    d.fax = consulta.Texto("Fax");
    d.correo = consulta.Texto("Cor");
    d.estado = consulta.Entero("Sts");
    return d;
}

bool ExisteNombreContacto(const TablaContacto& tabla, const QString& nombre)
{
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(Campo(tabla, "Id"), Desde(tabla), Campo(tabla, "Nom"));
    return ExisteRegistro(sql.toStdString(), {nombre}, true);
}

QStringList ListarContactosSimilares(const TablaContacto& tabla, const QString& nombre)
{
    // Only the name is selected because PrimerasLineas() keeps just column 0.
    ConstructorLista lista(Campo(tabla, "Nom"), Desde(tabla));
    lista.Parecido(Campo(tabla, "Nom"), PatronInicio(nombre));
    return PrimerasLineas(lista, kFilasSimilares);
}

int GuardarContacto(const TablaContacto& tabla, const DatosContacto& datos, int (*siguiente)())
{
    const QString p = QLatin1String(tabla.prefijo);
    // With prefix "Rec", %2Id becomes RecId, and so on for eight columns. Seven take placeholders;
    // Act, and Tip when present, are literal 1 in the VALUES part, which must grow together with
    // the column list.
    QString sql = QStringLiteral("INSERT INTO %1 (%2Id, %2Nom, %2Dir, %2Tel, %2Fax, %2Cor, %2Sts, %2Act")
                      .arg(QLatin1String(tabla.tabla), p);
    sql += tabla.conTipo ? QStringLiteral(", %1Tip) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1)").arg(p)
                         : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, 1)");
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    const int id = siguiente();
    bd.Ejecutar(sql.toStdString(), QVariantList{id} + Valores(datos));
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return id;
}

void ModificarContacto(const TablaContacto& tabla, int id, const DatosContacto& datos)
{
    const QString sql = QStringLiteral(
                            "UPDATE %1 SET %2Nom = ?, %2Dir = ?, %2Tel = ?, %2Fax = ?, %2Cor = ?, "
                            "%2Sts = ?, %2Act = 1 WHERE %2Id = ?")
                            .arg(QLatin1String(tabla.tabla), QLatin1String(tabla.prefijo));
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // The key is bound last because its placeholder is in the WHERE, after the six data fields.
    bd.Ejecutar(sql.toStdString(), Valores(datos) + QVariantList{id});
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}

void InactivarContacto(const TablaContacto& tabla, int id)
{
    const QString p = QLatin1String(tabla.prefijo);
    // The row and its key stay in the table, so the name still counts for ExisteNombreContacto(),
    // and ModificarContacto() makes the contact active again.
    GuardarCampoEntero(QLatin1String(tabla.tabla), p + QStringLiteral("Act"), id, 0);
}

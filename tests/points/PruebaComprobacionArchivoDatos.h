#pragma once

#include "database/ArchivosBaseDatos.h"
#include "shared/BaseDatos.h"
#include "support/ArchivoConsolidacionPrueba.h"
#include "support/EntornoPrueba.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

// Un punto de información "801" (C.S. SAN JOSE) en una instalación "500" (RED CENTRAL) de
// la gestión 2024, con dos actualizaciones aplicadas, y archivos de consolidación (AC)
// pequeños de ese punto, de este sistema o de DUVOR, con las mismas actualizaciones.
constexpr int kGestionAC = 2024;
constexpr int kPuntoAC = 8;
inline const QString kCodigoAC = QStringLiteral("801");
inline const QString kNombreAC = QStringLiteral("C.S. SAN JOSE");

using ExtraArchivo = std::function<void(ArchivoConsolidacionPrueba&)>;

class PruebaArchivoAC : public PruebaQuma {
protected:
    PruebaArchivoAC();
    ~PruebaArchivoAC() override;

    BaseDatos& Local();
    void Nivel(int nivel, int integral = 1);
    // Reportes del punto ya guardados en la base local, un IMM por mes.
    void MesesLocales(std::initializer_list<int> meses);

    // Archivo de este sistema con ese nivel de quien envía y un IMMC por mes (cuentas 9, 8, 7).
    QString ArchivoQuma(const QString& nombre, int nivelEmisor, const std::vector<int>& meses,
                        const ExtraArchivo& extra = {});
    // Archivo de DUVOR con un IMM por mes.
    QString ArchivoDuvor(const QString& nombre, const std::vector<int>& meses, const ExtraArchivo& extra = {});
    // Lo que un fin de trimestre exige en un archivo de este sistema: el CPTC y la
    // supervisión propia (PunId 0), con su representante.
    static void TrimestreQuma(ArchivoConsolidacionPrueba& a, int trimestre, bool cptc = true, bool supervision = true);
    // Lo mismo en uno de DUVOR: el CPT y una supervisión.
    static void TrimestreDuvor(ArchivoConsolidacionPrueba& a, int trimestre, bool cpt = true, bool supervision = true);
};

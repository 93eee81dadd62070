/*
 * Holds the menu as one constant table, in display order, and answers questions about it by name
 * or by code. The tree is not stored as links: each row gives its depth, and belongs to the
 * nearest row above it that is one level shallower. LeerIndices walks the table once, on first
 * use, and keeps the hash tables that both searches and PadreEntrada share. The searches and
 * ArbolMenu hand out the same static rows, so a pointer from one can be compared with an element
 * of the other.
 */
#include "shell/ArbolMenu.h"

#include <QHash>

#include <array>

namespace {

using enum TipoEntrada;

// Títulos tal como fueron diseñados; AjustarTitulosMenu reescribe algunos al aplicar un perfil.
const EntradaMenu kArbol[] = {
    {"MnuSel", 1, "&Selección", "", "", "", Submenu, false},
    {"MnuSelMed", 2, "Medicamentos", "", "", "", Submenu, false},
    {"MnuSelMedEse", 3, "Medicamentos Esenciales", "", "SelMedEse", "FrmSelSum", Ventana, false},
    {"MnuSelMedNoe", 3, "Medicamentos NO Esenciales", "", "SelMedNoe", "FrmSelSum", Ventana, false},
    {"MnuSelIns", 2, "Insumos", "", "", "", Submenu, false},
    {"MnuSelInsEse", 3, "Insumos Esenciales", "", "SelInsEse", "FrmSelSum", Ventana, false},
    {"MnuSelInsNoe", 3, "Insumos NO Esenciales", "", "SelInsNoe", "FrmSelSum", Ventana, false},
    {"MnuSelRea", 2, "Reactivos", "", "", "", Submenu, false},
    {"MnuSelReaEse", 3, "Reactivos Esenciales", "", "SelReaEse", "FrmSelSum", Ventana, false},
    {"MnuSelReaNoe", 3, "Reactivos NO Esenciales", "", "SelReaNoe", "FrmSelSum", Ventana, false},
    {"MnuSelPre", 2, "Prestaciones", "", "", "", Submenu, false},
    {"MnuSelPrePrs", 3, "Prestaciones S", "", "SelPrePrs", "FrmSelPre", Ventana, false},
    {"MnuSelPrePrp", 3, "Prestaciones P", "", "SelPrePrp", "FrmSelPre", Ventana, false},
    {"MnuSelPrg", 2, "Programas de Salud", "", "SelPrg", "FrmSelPre", Ventana, false},
    {"MnuSelLinea", 2, "-", "", "", "", Separador, false},
    {"MnuSelRep", 2, "Reportes", "", "", "", Submenu, false},
    {"MnuSelRepSum", 3, "Lista de Selección de Suministros", "", "SelRepSum", "FrmSelRep", Ventana, false},
    {"MnuSelRepPrs", 3, "Lista de Selección de Prestaciones S", "", "SelRepPrs", "FrmSelRep", Ventana, false},
    {"MnuSelRepPrp", 3, "Lista de Selección de Prestaciones P", "", "SelRepPrp", "FrmSelRep", Ventana, false},
    {"MnuSelRepPrg", 3, "Lista de Selección de Programas de Salud", "", "SelRepPrg", "FrmSelRep", Ventana, false},
    {"MnuSelGra", 2, "Gráficas", "", "SelGra", "FrmSelGra", Ventana, false},
    {"MnuPro", 1, "&Programación", "", "", "", Submenu, false},
    {"MnuProCon", 2, "Consumo Histórico", "Ctrl+H", "ProCon", "FrmProCon", Ventana, false},
    {"MnuProLinea", 2, "-", "", "", "", Separador, false},
    {"MnuProRep", 2, "Reportes", "", "", "", Submenu, false},
    {"MnuProRepCon", 3, "Consumo Histórico    Ctrl+Shift+H", "", "ProRepCon", "FrmProRep", Ventana, false},
    {"MnuAdq", 1, "Ad&quisición", "", "", "", Submenu, false},
    {"MnuAdqCot", 2, "Solicitud de Cotización", "Ctrl+Q", "AdqCot", "FrmAdqCot", Ventana, false},
    {"MnuAdqCua", 2, "Cuadro Comparativo", "", "", "", Nada, true},
    {"MnuAdqAdj", 2, "Acta de Adjudicación", "", "", "", Nada, true},
    {"MnuAdqLinea", 2, "-", "", "", "", Separador, false},
    {"MnuAdqRep", 2, "Reportes", "", "", "", Submenu, false},
    {"MnuAdqRepCot", 3, "Solicitud de Cotización     Ctrl+Shift+Q", "", "AdqRepCot", "FrmAdqRep", Ventana, false},
    {"MnuAdqRepCua", 3, "Cuadro Comparativo", "", "", "", Nada, true},
    {"MnuAdqRepAct", 3, "Acta de Adjudicación", "", "", "", Nada, true},
    {"MnuAlm", 1, "&Almacenamiento", "", "", "", Submenu, false},
    {"MnuAlmEnt", 2, "Entradas", "Ctrl+E", "AlmEnt", "FrmAlmEnt", Ventana, false},
    {"MnuAlmPos", 2, "Ajustes Positivos", "Ctrl+O", "AlmPos", "FrmAlmPos", Ventana, false},
    {"MnuAlmNeg", 2, "Ajustes Negativos", "Ctrl+N", "AlmNeg", "FrmAlmNeg", Ventana, false},
    {"MnuAlmIni", 2, "Inventario Físico Inicial", "", "AlmIni", "FrmAlmIni", Ventana, false},
    {"MnuAlmLinea", 2, "-", "", "", "", Separador, false},
    {"MnuAlmRep", 2, "Reportes", "", "", "", Submenu, false},
    {"MnuAlmRepEnt", 3, "Entradas", "", "AlmRepEnt", "FrmAlmRep", Ventana, false},
    {"MnuAlmRepPos", 3, "Ajustes Positivos", "", "AlmRepPos", "FrmAlmRep", Ventana, false},
    {"MnuAlmRepNeg", 3, "Ajustes Negativos", "", "AlmRepNeg", "FrmAlmRep", Ventana, false},
    {"MnuAlmRepIni", 3, "Inventario Físico Inicial", "", "AlmRepIni", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepLin1", 3, "-", "", "", "", Separador, false},
    {"MnuAlmRepGmo", 3, "Gestión de Movimientos", "", "", "", Submenu, false},
    {"MnuAlmRepGmoEnt", 4, "Entradas", "", "AlmRepGmoEnt", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepGmoPos", 4, "Ajutes Positivos", "", "AlmRepGmoPos", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepGmoNeg", 4, "Ajustes Negativos", "", "AlmRepGmoNeg", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepGmoDis", 4, "Distribuciones", "", "AlmRepGmoDis", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepGco", 3, "Gestión de Costos", "", "", "", Submenu, false},
    {"MnuAlmRepGcoEnt", 4, "Entradas", "", "AlmRepGcoEnt", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepGcoPos", 4, "Ajustes Positivos", "", "AlmRepGcoPos", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepGcoNeg", 4, "Ajustes Negativos", "", "AlmRepGcoNeg", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepGcoDis", 4, "Distribuciones", "", "AlmRepGcoDis", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepPmo", 3, "Periodo de Movimientos", "", "", "", Submenu, false},
    {"MnuAlmRepPmoEnt", 4, "Entradas", "", "AlmRepPmoEnt", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepPmoPos", 4, "Ajustes Positivos", "", "AlmRepPmoPos", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepPmoNeg", 4, "Ajustes Negativos", "", "AlmRepPmoNeg", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepPmoDis", 4, "Distribuciones", "", "AlmRepPmoDis", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepLin2", 3, "-", "", "", "", Separador, false},
    {"MnuAlmRepSdo", 3, "Saldos", "", "AlmRepSdo", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepLot", 3, "Lotes", "", "AlmRepLot", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepCos", 3, "Costos", "", "AlmRepCos", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepVid", 3, "Vida Útil", "", "AlmRepVid", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepDis", 3, "Disponibilidad", "", "AlmRepDis", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepInv", 3, "Inventario Físico", "", "AlmRepInv", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepVen", 3, "Fechas de Vencimiento", "", "AlmRepVen", "FrmAlmRepVen", Ventana, false},
    {"MnuAlmRepLin3", 3, "-", "", "", "", Separador, false},
    {"MnuAlmRepPro", 3, "Proveedores", "", "AlmRepPro", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepRec", 3, "Receptores", "", "AlmRepRec", "FrmAlmRe1", Ventana, false},
    {"MnuAlmRepRep", 3, "Representantes", "", "AlmRepRep", "FrmAlmRe1", Ventana, false},
    {"MnuAlmGra", 2, "Gráficas", "", "AlmGra", "FrmAlmGra", Ventana, false},
    {"MnuAlmCub", 2, "Cubo Dinamico", "", "", "", Submenu, false},
    {"MnuAlmCubMov", 3, "Movimiento de Suministros", "", "AlmCubMov", "FrmAlmCubMov", Ventana, false},
    {"MnuDis", 1, "&Distribución", "", "", "", Submenu, false},
    {"MnuDisDis", 2, "Distribución", "Ctrl+D", "DisDis", "FrmDisDis", Ventana, false},
    {"MnuDisPro", 2, "Programación de Distribución", "", "", "", Nada, false},
    {"MnuDisLinea", 2, "-", "", "", "", Separador, false},
    {"MnuDisRep", 2, "Reportes", "", "", "", Submenu, false},
    {"MnuDisRepDis", 3, "Distribución                                     Ctrl+Shift+D", "", "DisRepDis", "FrmDisRep",
     Ventana, false},
    {"MnuDisRepPro", 3, "Programación de Distribución", "", "", "", Nada, false},
    {"MnuQum", 1, "Q&UMA", "", "", "", Submenu, false},
    {"MnuQumPun", 2, "Puntos de Información (PI)", "", "", "", Submenu, false},
    {"MnuQumPunImp", 3, "Importar Archivo de Consolidación (AC)     Ctrl+W", "", "QumPunImp", "FrmQumPunImp", Ventana,
     false},
    {"MnuQumPunLin1", 3, "-", "", "", "", Separador, false},
    {"MnuQumPunReg", 3, "Registro Manual (RM)", "", "", "", Submenu, false},
    {"MnuQumPunRegImm", 4, "Informe Mensual de Movimiento (IMM)                 Shift+ M", "", "QumPunRegImm",
     "FrmQumPunRegImm", Ventana, false},
    {"MnuQumPunRegRaa", 4, "Reporte de Atenciones Agrupadas (RAA)    Shift+Y", "", "QumPunRegRaa", "FrmQumPunRegRaa",
     Ventana, false},
    {"MnuQumPunLin2", 3, "-", "", "", "", Separador, false},
    {"MnuQumPunCpt", 3, "Consolidado de Pedido Trimestral (CPT)     Shift+T", "", "QumPunCpt", "FrmQumPunCpt", Ventana,
     false},
    {"MnuQumPunLin3", 3, "-", "", "", "", Separador, false},
    {"MnuQumPunRep", 3, "Reportes", "", "", "", Submenu, false},
    {"MnuQumPunRepImm", 4, "Informe Mesual de Movimiento (IMM)                     Shift+I", "", "QumPunRepImm",
     "FrmQumPunRep", Ventana, false},
    {"MnuQumPunRepRaa", 4, "Reporte de Atenciones Agrupadas (RAA)              Shift+R", "", "QumPunRepRaa",
     "FrmQumPunRep", Ventana, false},
    {"MnuQumPunRepCpt", 4, "Consolidado de Pedido Trimestral (CPT)                 Shift+C", "", "QumPunRepCpt",
     "FrmQumPunRep", Ventana, false},
    {"MnuQumPunRepImf", 4, "IMM por F. / Reposición (IMM-F)", "", "QumPunRepImf", "FrmQumPunRep", Ventana, false},
    {"MnuQumPunRepCpf", 4, "CPT por F. / Reposición (CPT-F)", "", "QumPunRepCpf", "FrmQumPunRep", Ventana, false},
    {"MnuQumPunRepIfv", 4, "Invetario Físico Valorizado (IFV)                             Shift+F", "", "QumPunRepIfv",
     "FrmQumPunRep", Ventana, false},
    {"MnuQumPunRepLin2", 4, "-", "", "", "", Separador, false},
    {"MnuQumPunRepInf", 4, "Información Importada (AC) / Registrada (RM)     Shift+U", "", "QumPunRepInf",
     "FrmQumPunRe1", Ventana, false},
    {"MnuQumPunRepPun", 4, "Puntos de Información (Reg/Rep/Con)                  Shift+P", "", "QumPunRepPun",
     "FrmQumPunRe1", Ventana, false},
    {"MnuQumPunRepUso", 4, "Uso de Suministros (Ese/NoE/Tod)                         Shift+S", "", "QumPunRepUso",
     "FrmQumPunRe1", Ventana, false},
    {"MnuQumPunRepDis", 4, "Diponibilidad de Suministros", "", "QumPunRepDis", "FrmQumPunRe1", Ventana, false},
    {"MnuQumLin1", 2, "-", "", "", "", Separador, false},
    {"MnuQumAlm", 2, "Almacén", "", "", "", Submenu, false},
    {"MnuQumAlmImm", 3, "IMM de Almacén (IMMA)   Ctrl+Shift+M", "", "QumAlmImm", "FrmQumAlmImm", Ventana, false},
    {"MnuQumAlmLin1", 3, "-", "", "", "", Separador, false},
    {"MnuQumAlmRep", 3, "Reportes", "", "", "", Submenu, false},
    {"MnuQumAlmRepImm", 4, "IMM de Almacén (IMMA)                     Ctrl+Shift+I", "", "QumAlmRepImm", "FrmQumAlmRep",
     Ventana, false},
    {"MnuQumAlmRepLin1", 4, "-", "", "", "", Separador, false},
    {"MnuQumAlmRepImf", 4, "IMMA por F. / Reposición (IMMA-F)", "", "QumAlmRepImf", "FrmQumAlmRep", Ventana, false},
    {"MnuQumLin2", 2, "-", "", "", "", Separador, false},
    {"MnuQumImm", 2, "IMM Consolidado (IMMC)", "Ctrl+M", "QumImm", "FrmQumImm", Ventana, false},
    {"MnuQumRaa", 2, "RAA Consolidado (RAAC)", "Ctrl+Y", "QumRaa", "FrmQumRaa", Ventana, false},
    {"MnuQumCpt", 2, "CPT Consolidado (CPTC)", "Ctrl+T", "QumCpt", "FrmQumCpt", Ventana, false},
    {"MnuQumLin5", 2, "-", "", "", "", Separador, false},
    {"MnuQumRep", 2, "Reportes", "", "", "", Submenu, false},
    {"MnuQumRepKar", 3, "Kardex Valorado (KV)", "Ctrl+K", "QumRepKar", "FrmQumRepKar", Ventana, false},
    {"MnuQumRepImm", 3, "IMM Consolidado (IMMC)", "Ctrl+I", "QumRepImm", "FrmQumRep", Ventana, false},
    {"MnuQumRepRaa", 3, "RAA Consolidado (RAAC)", "Ctrl+R", "QumRepRaa", "FrmQumRep", Ventana, false},
    {"MnuQumRepCpt", 3, "CPT Consolidado (CPTC)", "Ctrl+C", "QumRepCpt", "FrmQumRep", Ventana, false},
    {"MnuQumRepIfv", 3, "IFV Consolidado (IFVC)", "Ctrl+F", "QumRepIfv", "FrmQumRep", Ventana, false},
    {"MnuQumRepImf", 3, "IMMC por F. / Reposición (IMMC-F)", "", "QumRepImf", "FrmQumRep", Ventana, false},
    {"MnuQumRepCpf", 3, "CPTC por F. / Reposición (CPTC-F)", "", "QumRepCpf", "FrmQumRep", Ventana, false},
    {"MnuQumRepLin1", 3, "-", "", "", "", Separador, false},
    {"MnuQumRepMed", 3, "Meses de Existencia Disponible (MED)", "", "QumRepMed", "FrmQumRepMed", Ventana, false},
    {"MnuQumRepMov", 3, "Movimiento de Suministros", "", "QumRepMov", "FrmQumRepMov", Ventana, false},
    {"MnuMon", 1, "M&onitorear", "", "", "", Submenu, false},
    {"MnuMonSup", 2, "Supervisión Automática", "Ctrl+U", "MonSup", "FrmMonSup", Ventana, false},
    {"MnuMonSum", 2, "Suministros", "Ctrl+S", "MonSum", "FrmMonSum", Ventana, false},
    {"MnuMonPun", 2, "Puntos de Información (PI)", "Ctrl+P", "MonPun", "FrmMonPun", Ventana, false},
    {"MnuAdm", 1, "Ad&ministración", "", "", "", Submenu, false},
    {"MnuAdmReg", 2, "Registros", "", "", "", Submenu, false},
    {"MnuAdmRegNiv", 3, "Nivel de Consolidación", "", "AdmRegNiv", "FrmAdmRegNiv", Ventana, false},
    {"MnuAdmRegAdm", 3, "Datos Administrativos", "", "AdmRegAdm", "FrmAdmRegAdm", Ventana, false},
    {"MnuAdmRegUsu", 3, "Usuarios", "", "AdmRegUsu", "FrmAdmRegUsu", Ventana, false},
    {"MnuAdmRegLin1", 3, "-", "", "", "", Separador, false},
    {"MnuAdmRegPun", 3, "Puntos de Información (PI)", "", "AdmRegPun", "FrmAdmRegPun", Ventana, false},
    {"MnuAdmRegLin2", 3, "-", "", "", "", Separador, false},
    {"MnuAdmRegPrg", 3, "Programas de Salud", "", "AdmRegPrg", "FrmAdmRegPrg", Ventana, false},
    {"MnuAdmRegLin3", 3, "-", "", "", "", Separador, false},
    {"MnuAdmRegMed", 3, "Medicamentos NO Esenciales", "", "AdmRegMed", "FrmAdmRegMed", Ventana, false},
    {"MnuAdmRegIns", 3, "Insumos NO Esenciales", "", "AdmRegIns", "FrmAdmRegIns", Ventana, false},
    {"MnuAdmRegRea", 3, "Reactivos NO Esenciales", "", "AdmRegRea", "FrmAdmRegRea", Ventana, false},
    {"MnuAdmHer", 2, "Herramientas", "", "", "", Submenu, false},
    {"MnuAdmHerBac", 3, "Back Up (Sistema QUMA)", "Ctrl+B", "AdmHerBac", "FrmAdmHerBac", Ventana, false},
    {"MnuAdmHerExp", 3, "Exportar Archivo de Consolidación (AC)", "Ctrl+A", "AdmHerExp", "FrmAdmHerExp", Ventana,
     false},
    {"MnuAdmHerLin1", 3, "-", "", "", "", Separador, false},
    {"MnuAdmHerGes", 3, "Abrir Gestión", "", "AdmHerGesAbr", "FrmAdmHerGes", Ventana, false},
    {"MnuAdmHerCer", 3, "Abrir Gestiones Cerradas", "Ctrl+G", "AdmHerGesCer", "FrmAdmHerGes", Ventana, false},
    {"MnuAdmHerLin2", 3, "-", "", "", "", Separador, false},
    {"MnuAdmHerSal", 3, "Control de Saldos (Almacén/GAM)", "", "AdmHerSal", "FrmAdmHerSal", Ventana, false},
    {"MnuAdmHerCon", 3, "Configuraciones", "F9", "AdmHerCon", "FrmAdmHerCon", Ventana, false},
    {"MnuAdmAct", 2, "Actualizaciones", "", "", "", Submenu, false},
    {"MnuAdmActPar", 3, "Parámetros", "", "AdmActPar", "FrmAdmAct", Ventana, false},
    {"MnuAdmActLin", 3, "-", "", "", "", Separador, false},
    {"MnuAdmActMed", 3, "Medicamentos Esenciales", "", "AdmActMed", "FrmAdmAct", Ventana, false},
    {"MnuAdmActIns", 3, "Insumos Esenciales", "", "AdmActIns", "FrmAdmAct", Ventana, false},
    {"MnuAdmActRea", 3, "Reactivos Esenciales", "", "AdmActRea", "FrmAdmAct", Ventana, false},
    {"MnuAdmActPre", 3, "Prestaciones S", "", "AdmActPre", "FrmAdmAct", Ventana, false},
    {"MnuAdmActPrp", 3, "Prestaciones P", "", "AdmActPrp", "FrmAdmAct", Ventana, false},
    {"MnuAdmActDia", 3, "Diagnósticos", "", "AdmActDia", "FrmAdmAct", Ventana, false},
    {"MnuAdmActRed", 3, "Redes de Salud", "", "AdmActRed", "FrmAdmAct", Ventana, false},
    {"MnuAdmActEqu", 3, "Equivalencias", "", "AdmActEqu", "FrmAdmAct", Ventana, false},
    {"MnuAdmActSup", 3, "Supervisión Automática", "", "AdmActSup", "FrmAdmAct", Ventana, false},
    {"MnuAdmCla", 2, "Clasificaciones", "", "", "", Submenu, false},
    {"MnuAdmClaSum", 3, "Suministros", "", "AdmClaSum", "FrmAdmCla", Ventana, false},
    {"MnuAdmClaPre", 3, "Prestaciones", "", "AdmClaPre", "FrmAdmCla", Ventana, false},
    {"MnuAdmClaEst", 3, "Establecimientos de Salud", "", "AdmClaEst", "FrmAdmCla", Ventana, false},
    {"MnuAdmMod", 2, "Modificaciones", "", "", "", Submenu, false},
    {"MnuAdmModImm", 3, "Informe Mensual de Movimiento (IMM)", "", "AdmModImm", "FrmQumPunRegImm", Ventana, false},
    {"MnuAdmModRaa", 3, "Reporte de Atenciones Agrupadas (RAA)", "", "AdmModRaa", "FrmQumPunRegRaa", Ventana, false},
    {"MnuAdmModLin1", 3, "-", "", "", "", Separador, false},
    {"MnuAdmModUsu", 3, "Usuarios", "", "AdmModUsu", "FrmAdmMod", Ventana, false},
    {"MnuAdmModLin2", 3, "-", "", "", "", Separador, false},
    {"MnuAdmModPun", 3, "Puntos de Información (PI)", "", "AdmModPun", "FrmAdmMod", Ventana, false},
    {"MnuAdmModRep", 3, "Representantes", "", "AdmModRep", "FrmAdmMod", Ventana, false},
    {"MnuAdmModLin3", 3, "-", "", "", "", Separador, false},
    {"MnuAdmModPrg", 3, "Programas de Salud", "", "AdmModPrg", "FrmAdmMod", Ventana, false},
    {"MnuAdmModLin4", 3, "-", "", "", "", Separador, false},
    {"MnuAdmModPro", 3, "Proveedores", "", "AdmModPro", "FrmAdmMod", Ventana, false},
    {"MnuAdmModRec", 3, "Receptores", "", "AdmModRec", "FrmAdmMod", Ventana, false},
    {"MnuAdmModLin5", 3, "-", "", "", "", Separador, false},
    {"MnuAdmModSum", 3, "Suministros", "", "AdmModSum", "FrmAdmMod", Ventana, false},
    {"MnuAdmModLot", 3, "Lotes", "", "AdmModLot", "FrmAdmMod", Ventana, false},
    {"MnuAdmModLin6", 3, "-", "", "", "", Separador, false},
    {"MnuAdmModCla", 3, "Clasificaciones", "", "", "", Submenu, false},
    {"MnuAdmModClaSum", 4, "Suministros", "", "AdmModClaSum", "FrmAdmCla", Ventana, false},
    {"MnuAdmModClaPre", 4, "Prestaciones", "", "AdmModClaPre", "FrmAdmCla", Ventana, false},
    {"MnuAdmModClaEst", 4, "Establecimientos de Salud", "", "AdmModClaEst", "FrmAdmCla", Ventana, false},
    {"MnuAdmEli", 2, "Eliminaciones", "", "", "", Submenu, false},
    {"MnuAdmEliMov", 3, "Movimiento de Suministros", "", "AdmEliMov", "FrmAdmEli", Ventana, false},
    {"MnuAdmEliArc", 3, "Archivos de Consolidación (AC)", "", "AdmEliArc", "FrmAdmEli", Ventana, false},
    {"MnuAdmRef", 2, "Referencias", "", "", "", Submenu, false},
    {"MnuAdmRefMed", 3, "Lista de Medicamentos Esenciales", "", "AdmRefMed", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefIns", 3, "Lista de Insumos Esenciales", "", "AdmRefIns", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefRea", 3, "Lista de Reactivos Esenciales", "", "AdmRefRea", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefPrs", 3, "Lista de Prestaciones S", "", "AdmRefPrs", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefPrp", 3, "Lista de Prestaciones P", "", "AdmRefPrp", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefDia", 3, "Lista de Diagnósticos", "", "AdmRefDia", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefPrg", 3, "Lista de Programas de Salud", "", "AdmRefPrg", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefEst", 3, "Lista de Establecimientos de Salud", "", "AdmRefEst", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefMun", 3, "Lista de Municipios", "", "AdmRefMun", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefCoo", 3, "Lista de Coordinaciones de Red", "", "AdmRefCoo", "FrmAdmRef", Ventana, false},
    {"MnuAdmRefEqu", 3, "Lista de Equivalencias", "", "AdmRefEqu", "FrmAdmRef", Ventana, false},
    {"MnuAdmAce", 2, "Acerca del Sistema QUMA", "", "AdmAce", "FrmAdmAce", Ventana, false},
    {"MnuAdmLin", 2, "-", "", "", "", Separador, false},
    {"MnuAdmRep", 2, "Reportes", "", "", "", Submenu, false},
    {"MnuAdmRepAdm", 3, "Datos Administrativos", "", "AdmRepAdm", "FrmAdmRepAdm", Ventana, false},
    {"MnuAdmRepPun", 3, "Lista de Puntos de Información (PI)", "", "AdmRepPun", "FrmAdmRep", Ventana, false},
    {"MnuAdmRepPrg", 3, "Lista de Programas de Salud", "", "AdmRepPrg", "FrmAdmRep", Ventana, false},
    {"MnuAdmRepSum", 3, "Lista de Suministros NO Esenciales", "", "AdmRepSum", "FrmAdmRep", Ventana, false},
    {"MnuAdmRepGes", 3, "Lista de Gestiones Cerradas", "", "AdmRepGes", "FrmAdmRep", Ventana, false},
    {"MnuAdmRepMod", 3, "Lista de Modificaciones y Eliminaciones", "", "AdmRepMod", "FrmAdmRep", Ventana, false},
    {"MnuAdmRepLin", 3, "-", "", "", "", Separador, false},
    {"MnuAdmRepSal", 3, "Control de Saldos (Almacén/GAM)", "", "AdmRe1Sal", "FrmAdmRe1", Ventana, false},
    {"MnuAyu", 1, "Ayuda", "", "", "", Submenu, false},
    {"MnuAyuMod", 2, "Módulo de Ayuda QUMA", "F1", "", "FrmAyuMod", Ayuda, false},
    {"MnuAyuRep", 2, "Reportar Error/Sugerencia", "F7", "", "FrmAyuRep", Ayuda, false},
    {"MnuSal", 1, "Sali&r", "", "", "", Salir, false},
};

// Three views of the same table, filled in a single pass. The first two keep row numbers rather
// than copies, so editing a title or a type in kArbol needs no change here. For the third row of
// the table, porNombre holds 2 under MnuSelMedEse, porCodigo holds 2 under SelMedEse, and padre
// holds MnuSelMed under MnuSelMedEse.
struct Indices {
    // Covers every row, separators included, since they have names of their own. Names must be
    // unique: QHash::insert replaces the value of a key that is already there, so of two rows with
    // the same name only the lower one could be found.
    QHash<QString, int> porNombre;
    // Covers just the rows that have a code. The code cannot be worked out from the name by
    // dropping its prefix: MnuAdmHerGes has AdmHerGesAbr and MnuAdmRepSal has AdmRe1Sal, so going
    // from a code to its row needs an index of its own.
    QHash<QString, int> porCodigo;
    // Holds names, not row numbers, so a result can be passed straight back to PadreEntrada or to
    // BuscarEntradaMenu. Rows of level 1 are present too, with an empty string as their parent.
    QHash<QString, QString> padre;
};

// Gives the searches their shared indexes as a reference to one static object. kArbol is constant,
// so the row numbers kept in it cannot go stale while the program runs, and nothing has to rebuild
// or clear them.
const Indices& LeerIndices()
{
    // The lambda runs on the first call and its result is kept until the program ends. C++
    // guarantees that a local static is initialised once even if two threads arrive together, and
    // since the object is const, later reads need no lock. Filling it inside a lambda is what lets
    // it be const.
    static const Indices indices = [] {
        Indices i;
        // Five places, so that the level serves directly as the index: 1 to 4 are in use and 0
        // stays empty. A menu with a level 5 would need a larger array, because operator[] does
        // not check bounds.
        std::array<QString, 5> ramas;  // el último encabezado visto de cada nivel
        // The order of the rows matters here. A parent is found only because its row comes before
        // those of its children, so moving a submenu heading in kArbol without the rows below it
        // would hand those rows to whatever row of the heading's level then precedes them.
        for (int n = 0; n < int(std::size(kArbol)); ++n) {
            const EntradaMenu& e = kArbol[n];
            // Names and codes are plain ASCII, which Latin-1 covers, so the keys compare equal to
            // the same text in a caller's QString. Titles, which have accents, are not used as
            // keys.
            const QString nombre = QString::fromLatin1(e.nombre);
            i.porNombre.insert(nombre, n);
            // Submenus, separators, and the rows of type Nada, Ayuda and Salir have an empty code.
            // Without this test they would all share the empty key, each insert replacing the one
            // before, and a search for an empty code would answer with MnuSal, the last row.
            if (*e.codigo) i.porCodigo.insert(QString::fromLatin1(e.codigo), n);
            // Traced through one branch: MnuAlm (level 1), MnuAlmRep (2) and MnuAlmRepGmo (3)
            // leave their names in ramas[1], ramas[2] and ramas[3], so MnuAlmRepGmoEnt (4) reads
            // ramas[3] and gets MnuAlmRepGmo. When MnuAlmRepGco (3) arrives, it reads ramas[2],
            // which is still MnuAlmRep. A row of level 1 has nothing above it and stores an empty
            // string.
            i.padre.insert(nombre, e.nivel > 1 ? ramas[e.nivel - 1] : QString());
            // Every row leaves its name, separators and windows too. This works as long as the
            // first child comes right after its heading: MnuAlmRepLin1 holds level 3 only until
            // MnuAlmRepGmo replaces it, before a row of level 4 reads it. Deeper levels are not
            // cleared when a branch ends, so a row that skipped a level, say from 2 to 4, would
            // get a leftover parent from an earlier branch.
            ramas[e.nivel] = nombre;
        }
        return i;
    }();
    return indices;
}

}  // namespace

// The span looks at kArbol without copying it and stays valid for as long as the program runs. A
// heading comes first, then its children, then its next sibling, so a caller can build nested
// menus in one pass by following nivel. Separators come along as rows in their own places.
std::span<const EntradaMenu> ArbolMenu() { return kArbol; }

// Returns a pointer to the row inside kArbol, or null if no row has that name. The row is static:
// the caller may keep the pointer and must not delete it. The match is exact, with case and the
// Mnu prefix included, so "SelMedEse" finds nothing here, though BuscarEntradaCodigo does find it.
const EntradaMenu* BuscarEntradaMenu(const QString& nombre)
{
    const auto& i = LeerIndices();
    const auto it = i.porNombre.constFind(nombre);
    // The comparison with cend is needed because 0 is a real row number. If a missing name fell
    // back to the default value of an int, the search would pass MnuSel off as the result.
    return it == i.porNombre.cend() ? nullptr : &kArbol[*it];
}

// Goes from a code to its row, for instance from "AdmRe1Sal" to MnuAdmRepSal, or gives null if the
// code is unknown or empty. The code is what tells apart rows that name the same window: FrmSelSum
// stands in six rows, and each has its own code. Rows without a code, such as MnuAyuMod, can be
// reached by name but not through here.
const EntradaMenu* BuscarEntradaCodigo(const QString& codigo)
{
    const auto& i = LeerIndices();
    const auto it = i.porCodigo.constFind(codigo);
    // The stored value is the position in kArbol, so the result is the very row that
    // BuscarEntradaMenu gives for that entry, and one hash lookup is enough however long the table
    // grows.
    return it == i.porCodigo.cend() ? nullptr : &kArbol[*it];
}

// Goes up one level. Starting from MnuAlmRepGmoEnt, repeated calls give MnuAlmRepGmo, MnuAlmRep,
// MnuAlm and then an empty string, which ends the climb. An unknown name gives an empty string as
// well, so a caller that must tell it from a top-level menu has to ask BuscarEntradaMenu.
QString PadreEntrada(const QString& nombre) { return LeerIndices().padre.value(nombre); }

// Decides from the type and the name of the row alone. Everything counts except the separators and
// the help branch: headings, windows, rows of type Nada and also MnuSal. Neither the level nor the
// parent is looked at, so a heading and its children are each judged on their own.
bool EsEntradaGobernada(const EntradaMenu& entrada)
{
    // Separators are recognised by type because their names follow no single pattern: MnuSelLinea,
    // MnuQumLin1 and MnuAdmLin are all separators.
    if (entrada.tipo == Separador) return false;
    // Tests the name rather than the type because MnuAyu itself is a Submenu; only its children,
    // MnuAyuMod and MnuAyuRep, have the type Ayuda, so a test on the type would let the heading
    // through. A new row whose name starts with MnuAyu is left out as well, wherever it stands in
    // the tree, while MnuAdmAce, under MnuAdm, does count.
    return !QString::fromLatin1(entrada.nombre).startsWith(QLatin1String("MnuAyu"));
}

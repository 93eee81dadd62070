# La estructura del árbol (cmake -DRAIZ=<raíz> -P Estructura.cmake).
#
# Capas de src/, de abajo arriba. Un archivo incluye sólo cabeceras de su capa y de las de
# abajo; así ninguna carpeta de abajo depende de una de arriba:
#   0  src/shared/disco: la capa de archivos del motor (sus partes, la capa que cuenta el
#      avance); sólo se usa a sí misma y a SQLite, debajo de la conexión que la instala
#   1  src/platform (lectores del sistema, sin controles) y src/shared (dominio común: la
#      conexión y lo que la usa), con src/shared/copias (lo que escribe archivos en el disco
#      sobre la conexión y los mensajes: copias, renombres, sincronías, archivos en espera),
#      que para las reglas de carpetas es parte de src/shared
#   2  el dominio de cada área: src/database, src/export, src/warehouse, ... (toda carpeta
#      src/<x>/ que no nombra otra fila, también las áreas nuevas)
#   3  src/platform/widgets (grilla, selector de fecha, diálogos)
#   4  src/shared/widgets (campos, ayudas de grilla, franja de título)
#   5  src/shell (registro de ventanas, menús y emergentes, ventana principal, ingreso)
#   6  src/database/widgets y src/export/widgets
#   7  src/lists/widgets (las bases de ventana que usan la cáscara: lista, selectores)
#   8  las ventanas de cada área: src/<x>/widgets
#   9  src/main.cpp
# Tampoco dos carpetas de una misma capa se incluyen una a otra, ni unos archivos se
# incluyen en círculo: lo que dos necesitan baja a un archivo de debajo de los dos.
#
# Dentro de las capas 2 y 8 las áreas siguen el camino de los datos (kEstructuraCamino):
# un área incluye sólo las que van antes; programming y monitoring van a la par. Lo que
# dos áreas necesitan baja a src/shared (o a src/lists/widgets si es una ventana), y un
# área que debe abrir la ventana de otra posterior lo hace por el registro de ventanas.
#
# El dominio (capas 0 a 2) no incluye controles: quma_core no ve las carpetas de QtWidgets
# ni de QtGui, y aquí se ataja lo que esa ruta no ve (<QtWidgets/...>, <QtGui/...>).
#
# Los CMakeLists y los guiones .cmake del proyecto nombran sus carpetas con
# PROJECT_SOURCE_DIR / PROJECT_BINARY_DIR o CMAKE_CURRENT_*: las variables de la raíz de
# toda la construcción apuntan a otra parte cuando el árbol entra con add_subdirectory.
#
# Antes de mirar el árbol, las reglas se prueban contra una tabla de casos buenos y malos:
# una regla rota no pasa callada.

cmake_minimum_required(VERSION 3.25)

# Los nombres prohibidos se arman por partes para que este guion no se acuse a sí mismo.
string(CONCAT kEstructuraRaizFuentes "CMAKE_" "SOURCE_DIR")
string(CONCAT kEstructuraRaizConstruccion "CMAKE_" "BINARY_DIR")

# El camino de los datos, un paso por elemento; las áreas de un mismo paso van a la par.
set(kEstructuraCamino database export reference setup selection contacts warehouse points consolidation
    "programming|monitoring" admin)

# El paso de un área en el camino de los datos; -1 si el área no está en él.
function(quma_paso_area area salida)
  set(paso -1)
  set(indice 0)
  foreach(elemento ${kEstructuraCamino})
    string(REPLACE "|" ";" pares "${elemento}")
    if(area IN_LIST pares)
      set(paso ${indice})
    endif()
    math(EXPR indice "${indice} + 1")
  endforeach()
  set(${salida} ${paso} PARENT_SCOPE)
endfunction()

# El área de una ruta de src/ ("src/points/widgets/X.cpp" es points); vacío fuera de una carpeta.
function(quma_area ruta salida)
  set(area "")
  if(ruta MATCHES "^src/([^/]+)/")
    set(area "${CMAKE_MATCH_1}")
  endif()
  set(${salida} "${area}" PARENT_SCOPE)
endfunction()

# Capa de un archivo de src/ (ruta relativa a la raíz); -1 si la tabla no lo ubica.
function(quma_capa ruta salida)
  if(ruta MATCHES "^src/main\\.cpp$")
    set(capa 9)
  elseif(ruta MATCHES "^src/platform/widgets/")
    set(capa 3)
  elseif(ruta MATCHES "^src/shared/widgets/")
    set(capa 4)
  elseif(ruta MATCHES "^src/shell/")
    set(capa 5)
  elseif(ruta MATCHES "^src/(database|export)/widgets/")
    set(capa 6)
  elseif(ruta MATCHES "^src/lists/widgets/")
    set(capa 7)
  elseif(ruta MATCHES "^src/[^/]+/widgets/")
    set(capa 8)
  elseif(ruta MATCHES "^src/shared/disco/")
    set(capa 0)
  elseif(ruta MATCHES "^src/(platform|shared)/")
    set(capa 1)
  elseif(ruta MATCHES "^src/[^/]+/")
    set(capa 2)
  else()
    set(capa -1)
  endif()
  set(${salida} ${capa} PARENT_SCOPE)
endfunction()

# La carpeta que cuenta para la regla de carpetas: las de dentro de src/shared (menos widgets/
# y disco/, que tienen su propia capa) son parte de src/shared.
function(quma_carpeta_regla carpeta salida)
  if(carpeta MATCHES "^src/shared/[^/]+$" AND NOT carpeta MATCHES "^src/shared/(widgets|disco)$")
    set(carpeta "src/shared")
  endif()
  set(${salida} "${carpeta}" PARENT_SCOPE)
endfunction()

# La carpeta de src/ que una cabecera citada nombra: "shared/Saldos.h" es src/shared; sin
# carpeta, la del propio archivo. Vacío si la línea no incluye una cabecera entre comillas.
function(quma_destino_inclusion ruta linea salida)
  set(destino "")
  if(linea MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
    set(cabecera "${CMAKE_MATCH_1}")
    if(cabecera MATCHES "/")
      set(destino "src/${cabecera}")
    else()
      get_filename_component(carpeta "${ruta}" DIRECTORY)
      set(destino "${carpeta}/${cabecera}")
    endif()
  endif()
  set(${salida} "${destino}" PARENT_SCOPE)
endfunction()

# La falta de una línea de inclusión de un archivo de src/, o vacío si no la hay.
function(quma_falta_inclusion ruta linea salida)
  set(falta "")
  quma_capa("${ruta}" capa)
  if(capa EQUAL -1)
    set(falta "no está en ninguna capa (va en src/<área>/ o en src/<área>/widgets/)")
  elseif(capa LESS_EQUAL 2 AND linea MATCHES "^[ \t]*#[ \t]*include[ \t]*<Qt(Widgets|Gui)/")
    set(falta "el dominio incluye controles (va en <área>/widgets/)")
  else()
    quma_destino_inclusion("${ruta}" "${linea}" destino)
    quma_area("${ruta}" area)
    quma_paso_area("${area}" paso)
    if((capa EQUAL 2 OR capa EQUAL 8) AND paso EQUAL -1)
      set(falta "el área ${area} no está en el camino de los datos (kEstructuraCamino)")
    elseif(destino)
      quma_capa("${destino}" capa_destino)
      quma_area("${destino}" area_destino)
      quma_paso_area("${area_destino}" paso_destino)
      if(capa_destino GREATER capa)
        set(falta "sube de la capa ${capa} a la ${capa_destino}")
      elseif((capa EQUAL 2 OR capa EQUAL 8) AND paso_destino GREATER paso)
        set(falta "${area} va antes que ${area_destino} en el camino de los datos")
      endif()
    endif()
  endif()
  set(${salida} "${falta}" PARENT_SCOPE)
endfunction()

# Las parejas de carpetas que se incluyen una a otra, de una lista de aristas "a>b".
function(quma_ciclos aristas salida)
  set(ciclos "")
  foreach(arista ${aristas})
    string(REPLACE ">" ";" extremos "${arista}")
    list(GET extremos 0 origen)
    list(GET extremos 1 destino)
    if(origen STRLESS destino AND "${destino}>${origen}" IN_LIST aristas)
      list(APPEND ciclos "${origen} <-> ${destino}")
    endif()
  endforeach()
  set(${salida} "${ciclos}" PARENT_SCOPE)
endfunction()

# Los archivos que forman un círculo de inclusiones, de una lista de aristas "a>b" entre
# archivos (un .h y su .cpp son uno). Se quitan una y otra vez las aristas que salen de un
# archivo al que nada llega o llegan a uno del que nada sale; lo que queda es un círculo o
# pasa entre círculos.
function(quma_circulos aristas salida)
  set(quedan ${aristas})
  set(pasada 0)
  while(quedan)
    math(EXPR pasada "${pasada} + 1")
    foreach(arista ${quedan})
      string(REPLACE ">" ";" extremos "${arista}")
      list(GET extremos 0 origen)
      list(GET extremos 1 destino)
      set("sale_${pasada}_${origen}" 1)
      set("llega_${pasada}_${destino}" 1)
    endforeach()
    set(siguen "")
    foreach(arista ${quedan})
      string(REPLACE ">" ";" extremos "${arista}")
      list(GET extremos 0 origen)
      list(GET extremos 1 destino)
      if(DEFINED "sale_${pasada}_${destino}" AND DEFINED "llega_${pasada}_${origen}")
        list(APPEND siguen "${arista}")
      endif()
    endforeach()
    if("${siguen}" STREQUAL "${quedan}")
      break()
    endif()
    set(quedan ${siguen})
  endwhile()
  set(archivos "")
  foreach(arista ${quedan})
    string(REPLACE ">" ";" extremos "${arista}")
    list(APPEND archivos ${extremos})
  endforeach()
  list(REMOVE_DUPLICATES archivos)
  list(SORT archivos)
  set(${salida} "${archivos}" PARENT_SCOPE)
endfunction()

# La falta de una línea de un archivo CMake del proyecto, o vacío. Los comentarios de línea
# entera no cuentan.
function(quma_falta_cmake linea salida)
  set(falta "")
  if(NOT linea MATCHES "^[ \t]*#" AND linea MATCHES
                                      "(^|[^A-Za-z0-9_])(${kEstructuraRaizFuentes}|${kEstructuraRaizConstruccion})")
    set(falta "${CMAKE_MATCH_2}: use PROJECT_SOURCE_DIR, PROJECT_BINARY_DIR o CMAKE_CURRENT_*")
  endif()
  set(${salida} "${falta}" PARENT_SCOPE)
endfunction()

# ---- Casos de las reglas: "archivo|línea|bien o mal" ----
set(casos_inclusion
  "src/shared/Saldos.cpp|#include \"shared/Conexion.h\"|bien"
  "src/shared/Saldos.cpp|#include \"platform/Equipo.h\"|bien"
  "src/platform/Equipo.cpp|#include \"shared/Fechas.h\"|bien"
  "src/shared/copias/CopiaArchivo.cpp|#include \"shared/BaseDatos.h\"|bien"
  "src/shared/copias/CopiaArchivo.cpp|#include \"shared/disco/CopiaEnTramos.h\"|bien"
  "src/shared/Conexion.cpp|#include \"shared/copias/CopiaArchivo.h\"|bien"
  "src/shared/BaseDatos.cpp|#include \"shared/disco/CapaArchivosMotor.h\"|bien"
  "src/shared/disco/CapaArchivosMotor.cpp|#include \"shared/disco/EscrituraJunta.h\"|bien"
  "src/shared/disco/CapaAvance.cpp|#include \"shared/copias/CopiaArchivo.h\"|mal"
  "src/shared/disco/EscrituraJunta.cpp|#include \"shared/BaseDatos.h\"|mal"
  "src/shared/disco/TemporalCifrado.cpp|#include \"platform/Equipo.h\"|mal"
  "src/shared/copias/CopiaArchivo.cpp|#include \"shared/widgets/Campos.h\"|mal"
  "src/shared/copias/CopiaArchivo.cpp|#include \"database/Esquema.h\"|mal"
  "src/shared/Saldos.cpp|#include \"Saldos.h\"|bien"
  "src/shared/Saldos.cpp|// #include \"shell/Ventanas.h\"|bien"
  "src/shared/Saldos.cpp|#include <QString>|bien"
  "src/shared/Saldos.cpp|#include \"warehouse/Entradas.h\"|mal"
  "src/shared/Saldos.cpp|  #  include \"shell/Ventanas.h\"|mal"
  "src/warehouse/Entradas.cpp|#include \"points/Pedidos.h\"|mal"
  "src/points/Pedidos.cpp|#include \"warehouse/Entradas.h\"|bien"
  "src/points/Pedidos.cpp|#include \"database/Esquema.h\"|bien"
  "src/database/Esquema.cpp|#include \"export/Libro.h\"|mal"
  "src/consolidation/Meses.cpp|#include \"admin/ExportacionAC.h\"|mal"
  "src/monitoring/Trazadores.cpp|#include \"programming/Plan.h\"|bien"
  "src/points/widgets/FrmQumPunImp.cpp|#include \"admin/ExportacionAC.h\"|mal"
  "src/points/widgets/FrmOtrLisRpu.cpp|#include \"consolidation/EliminacionReportes.h\"|mal"
  "src/warehouse/widgets/FrmDisDis.cpp|#include \"points/widgets/FrmOtrLisPun.h\"|mal"
  "src/warehouse/widgets/FrmDisDis.cpp|#include \"lists/widgets/FrmOtrLisPun.h\"|bien"
  "src/admin/widgets/FrmAdmMod.cpp|#include \"points/widgets/FrmQumPunImp.h\"|bien"
  "src/admin/widgets/FrmAdmMod.cpp|#include \"points/ArchivoConsolidacion.h\"|bien"
  "src/lists/widgets/FrmOtrLisRsi.cpp|#include \"consolidation/EliminacionReportes.h\"|bien"
  "src/nueva/Algo.cpp|#include \"shared/Saldos.h\"|mal"
  "src/nueva/widgets/FrmAlgo.cpp|#include \"shared/Saldos.h\"|mal"
  "src/warehouse/Entradas.cpp|#include \"warehouse/widgets/FrmAlmEnt.h\"|mal"
  "src/warehouse/Entradas.cpp|#include <QtWidgets/QLabel>|mal"
  "src/warehouse/Entradas.cpp|#include <QtGui/QColor>|mal"
  "src/programming/Plan.cpp|#include \"monitoring/widgets/FrmMon.h\"|mal"
  "src/platform/widgets/Grilla.cpp|#include \"platform/widgets/ColoresQt.h\"|bien"
  "src/platform/widgets/Grilla.cpp|#include \"shared/widgets/Campos.h\"|mal"
  "src/shared/widgets/Campos.cpp|#include \"platform/widgets/Grilla.h\"|bien"
  "src/shared/widgets/Campos.cpp|#include \"shell/Ventanas.h\"|mal"
  "src/shell/FrmMdi.cpp|#include \"shared/widgets/Campos.h\"|bien"
  "src/shell/FrmMdi.cpp|#include \"lists/widgets/VentanaLista.h\"|mal"
  "src/shell/FrmMdi.cpp|#include \"database/widgets/FrmAdmHerBac.h\"|mal"
  "src/database/widgets/FrmAdmHerBac.cpp|#include \"export/widgets/Exportar.h\"|bien"
  "src/export/widgets/Exportar.cpp|#include \"lists/widgets/VentanaLista.h\"|mal"
  "src/lists/widgets/VentanaLista.cpp|#include \"shell/Ventanas.h\"|bien"
  "src/lists/widgets/VentanaLista.cpp|#include \"warehouse/widgets/FrmAlmEnt.h\"|mal"
  "src/warehouse/widgets/FrmAlmEnt.cpp|#include \"lists/widgets/VentanaLista.h\"|bien"
  "src/programming/widgets/FrmPrg.cpp|#include \"monitoring/widgets/FrmMon.h\"|bien"
  "src/shell/FrmMdi.cpp|#include \"warehouse/widgets/FrmAlmEnt.h\"|mal"
  "src/main.cpp|#include \"shell/FrmMdi.h\"|bien"
  "src/Suelto.cpp|#include \"shared/Saldos.h\"|mal")
set(casos_cmake
  "set(x \${${kEstructuraRaizFuentes}}/src)|mal"
  "set(x \"\${${kEstructuraRaizConstruccion}}/pruebas\")|mal"
  "add_test(NAME e COMMAND x -DRAIZ=\${${kEstructuraRaizFuentes}})|mal"
  "set(x \${PROJECT_SOURCE_DIR}/src)|bien"
  "set(x \${PROJECT_BINARY_DIR}/pruebas)|bien"
  "set(x \${CMAKE_CURRENT_SOURCE_DIR}/support)|bien"
  "set(x \${CMAKE_CURRENT_BINARY_DIR}/lista)|bien"
  "  # no \${${kEstructuraRaizFuentes}}|bien")
set(casos_ciclos
  "src/a>src/b,src/b>src/a|mal"
  "src/a>src/b,src/b>src/c,src/c>src/d|bien"
  "src/a>src/b,src/c>src/b,src/b>src/d,src/d>src/b|mal")
set(casos_carpetas
  "src/shared/copias|src/shared"
  "src/shared/disco|src/shared/disco"
  "src/shared/widgets|src/shared/widgets"
  "src/shared|src/shared"
  "src/platform/widgets|src/platform/widgets")
set(casos_circulos
  "a/x>a/y,a/y>a/x|mal"
  "a/x>a/y,a/y>b/z,b/z>a/x|mal"
  "a/x>a/y,a/y>b/z,a/x>b/z|bien"
  "a/w>a/x,a/x>a/y,a/y>a/z,a/z>a/y,b/v>a/w|mal"
  "a/w>a/x,a/x>a/y,b/v>a/w,b/v>a/y|bien")

set(casos_fallidos "")
foreach(caso ${casos_inclusion})
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 ruta)
  list(GET partes 1 linea)
  list(GET partes 2 esperado)
  quma_falta_inclusion("${ruta}" "${linea}" falta)
  if((falta AND esperado STREQUAL "bien") OR (NOT falta AND esperado STREQUAL "mal"))
    string(APPEND casos_fallidos "  ${ruta}: ${linea} (se esperaba ${esperado}; ${falta})\n")
  endif()
endforeach()
foreach(caso ${casos_cmake})
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 linea)
  list(GET partes 1 esperado)
  quma_falta_cmake("${linea}" falta)
  if((falta AND esperado STREQUAL "bien") OR (NOT falta AND esperado STREQUAL "mal"))
    string(APPEND casos_fallidos "  CMake: ${linea} (se esperaba ${esperado})\n")
  endif()
endforeach()
foreach(caso ${casos_ciclos})
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 aristas)
  list(GET partes 1 esperado)
  string(REPLACE "," ";" aristas "${aristas}")
  quma_ciclos("${aristas}" ciclos)
  if((ciclos AND esperado STREQUAL "bien") OR (NOT ciclos AND esperado STREQUAL "mal"))
    string(APPEND casos_fallidos "  ciclos de ${aristas} (se esperaba ${esperado})\n")
  endif()
endforeach()
foreach(caso ${casos_carpetas})
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 carpeta)
  list(GET partes 1 esperada)
  quma_carpeta_regla("${carpeta}" regla)
  if(NOT regla STREQUAL esperada)
    string(APPEND casos_fallidos "  carpeta de ${carpeta}: ${regla} (se esperaba ${esperada})\n")
  endif()
endforeach()
foreach(caso ${casos_circulos})
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 aristas)
  list(GET partes 1 esperado)
  string(REPLACE "," ";" aristas "${aristas}")
  quma_circulos("${aristas}" circulos)
  if((circulos AND esperado STREQUAL "bien") OR (NOT circulos AND esperado STREQUAL "mal"))
    string(APPEND casos_fallidos "  círculos de ${aristas} (se esperaba ${esperado})\n")
  endif()
endforeach()
if(casos_fallidos)
  message(FATAL_ERROR "Las reglas de la estructura fallan en sus propios casos:\n${casos_fallidos}")
endif()

# ---- El árbol ----
set(faltas "")
set(aristas "")
set(aristas_archivos "")
file(GLOB_RECURSE fuentes LIST_DIRECTORIES false "${RAIZ}/src/*.cpp" "${RAIZ}/src/*.h")
foreach(fuente ${fuentes})
  file(RELATIVE_PATH ruta "${RAIZ}" "${fuente}")
  get_filename_component(carpeta "${ruta}" DIRECTORY)
  file(STRINGS "${fuente}" inclusiones REGEX "^[ \t]*#[ \t]*include")
  if(NOT inclusiones)
    quma_falta_inclusion("${ruta}" "" falta)
    if(falta)
      string(APPEND faltas "  ${ruta}: ${falta}\n")
    endif()
  endif()
  foreach(linea ${inclusiones})
    quma_falta_inclusion("${ruta}" "${linea}" falta)
    if(falta)
      string(APPEND faltas "  ${ruta}: ${linea}  <- ${falta}\n")
    endif()
    quma_destino_inclusion("${ruta}" "${linea}" destino)
    get_filename_component(carpeta_destino "${destino}" DIRECTORY)
    quma_carpeta_regla("${carpeta}" carpeta_origen)
    quma_carpeta_regla("${carpeta_destino}" carpeta_destino)
    if(destino AND NOT carpeta_destino STREQUAL carpeta_origen)
      list(APPEND aristas "${carpeta_origen}>${carpeta_destino}")
    endif()
    string(REGEX REPLACE "\\.[^./]*$" "" archivo_origen "${ruta}")
    string(REGEX REPLACE "\\.[^./]*$" "" archivo_destino "${destino}")
    if(destino AND NOT archivo_destino STREQUAL archivo_origen)
      list(APPEND aristas_archivos "${archivo_origen}>${archivo_destino}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES aristas)
quma_ciclos("${aristas}" ciclos)
foreach(ciclo ${ciclos})
  string(APPEND faltas "  ${ciclo}: las dos carpetas se incluyen una a otra\n")
endforeach()
list(REMOVE_DUPLICATES aristas_archivos)
quma_circulos("${aristas_archivos}" circulos)
if(circulos)
  list(JOIN circulos ", " circulos)
  string(APPEND faltas "  ${circulos}: estos archivos se incluyen en círculo\n")
endif()
set(informe "")
if(faltas)
  string(APPEND informe "Inclusiones fuera de las capas de src/ (un archivo incluye sólo su capa y las de abajo, y en las capas 2 y 8 sólo las áreas anteriores en el camino de los datos):\n${faltas}")
endif()

# ---- Los archivos CMake del proyecto ----
set(faltas "")
file(GLOB_RECURSE archivos_cmake LIST_DIRECTORIES false
  "${RAIZ}/src/CMakeLists.txt" "${RAIZ}/tests/CMakeLists.txt" "${RAIZ}/tests/*.cmake" "${RAIZ}/bench/CMakeLists.txt"
  "${RAIZ}/bench/*.cmake" "${RAIZ}/tools/CMakeLists.txt" "${RAIZ}/tools/*.cmake" "${RAIZ}/cmake/*.cmake")
foreach(archivo "${RAIZ}/CMakeLists.txt" ${archivos_cmake})
  file(RELATIVE_PATH ruta "${RAIZ}" "${archivo}")
  file(STRINGS "${archivo}" lineas)
  foreach(linea ${lineas})
    quma_falta_cmake("${linea}" falta)
    if(falta)
      string(APPEND faltas "  ${ruta}: ${linea}  <- ${falta}\n")
    endif()
  endforeach()
endforeach()
if(faltas)
  string(APPEND informe "Archivos CMake que nombran la raíz de toda la construcción:\n${faltas}")
endif()
if(informe)
  message(FATAL_ERROR "${informe}")
endif()

# La regla de la disposición: el dominio de cada área (todo lo de src/ fuera de widgets/ y
# de src/shell) no incluye controles. quma_core ya no ve las carpetas de QtWidgets y QtGui;
# esto vigila lo que esa ruta no ataja: <QtWidgets/...>, <QtGui/...> y las cabeceras de
# widgets/ o de shell/ del proyecto.
file(GLOB_RECURSE fuentes LIST_DIRECTORIES false "${RAIZ}/src/*.cpp" "${RAIZ}/src/*.h")
set(faltas "")
foreach(fuente ${fuentes})
  file(RELATIVE_PATH relativa "${RAIZ}" "${fuente}")
  if(relativa MATCHES "/widgets/|^src/shell/|^src/main\\.cpp$")
    continue()
  endif()
  file(STRINGS "${fuente}" inclusiones REGEX "^[ \t]*#[ \t]*include")
  foreach(linea ${inclusiones})
    if(linea MATCHES "<Qt(Widgets|Gui)/|\"(shell|[A-Za-z]+/widgets)/")
      string(APPEND faltas "  ${relativa}: ${linea}\n")
    endif()
  endforeach()
endforeach()
if(faltas)
  message(FATAL_ERROR "Código de dominio que incluye controles (va en <área>/widgets/):\n${faltas}")
endif()

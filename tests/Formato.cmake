# Un solo formato en todo el código: clang-format con el .clang-format de la raíz no cambia
# nada. Sin clang-format instalado la prueba se salta (scripts/preparar.sh lo instala).
find_program(CLANG_FORMAT clang-format)
if(NOT CLANG_FORMAT)
  message("clang-format no está instalado: se salta la prueba de formato.")
  return()
endif()
file(GLOB_RECURSE fuentes LIST_DIRECTORIES false
  "${RAIZ}/src/*.cpp" "${RAIZ}/src/*.h" "${RAIZ}/tests/*.cpp" "${RAIZ}/tests/*.h"
  "${RAIZ}/bench/*.cpp" "${RAIZ}/bench/*.h" "${RAIZ}/tools/*.cpp" "${RAIZ}/tools/*.h")
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run -Werror ${fuentes}
  WORKING_DIRECTORY "${RAIZ}" RESULT_VARIABLE resultado ERROR_VARIABLE salida)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "Archivos fuera de formato (arreglo: clang-format -i <archivo>):\n${salida}")
endif()

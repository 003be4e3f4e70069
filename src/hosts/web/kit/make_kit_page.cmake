# Puts the kit's page together: cmake -DTEMPLATE=kit.html -DPLAYER=vorlanmere.js
#   -DKIT=kit.js -DKIT_WASM=kit.wasm -DPLAYER_WASM=vorlanmere.wasm -DRECORD_WASM=record.wasm
#   -DEXE_TEMPLATE=VORLAN.template.exe -DPAGE_TEMPLATE=board-page.html
#   -DSTART=FOLDER -DOUT=kit.html -DSITE=kit -P make_kit_page.cmake
# (START: the folder whose texts the page starts with).
# One file: the scripts inlined, the three modules and the two templates the
# downloads are written from gzipped and in base64 (the page unpacks them
# with the browser's DecompressionStream). The served folder holds the
# same page as its index.html.
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${PLAYER} player)
file(READ ${KIT} kit)
foreach(script player kit)
  if(${script} MATCHES "</script")
    message(FATAL_ERROR "the ${script} script cannot be inlined: it contains </script")
  endif()
endforeach()
get_filename_component(work ${OUT} DIRECTORY)
set(payloads)
foreach(pair kitModule:${KIT_WASM} playerModule:${PLAYER_WASM} recordModule:${RECORD_WASM} exeTemplate:${EXE_TEMPLATE} pageTemplate:${PAGE_TEMPLATE}
        startBanner:${START}/banner.txt startNotice:${START}/notice.txt startNames:${START}/board.txt)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 file)
  execute_process(COMMAND gzip -9 -n -c ${file} OUTPUT_FILE ${work}/objects/kit/${name}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
  execute_process(COMMAND base64 -w0 ${work}/objects/kit/${name}.gz OUTPUT_VARIABLE packed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 failed on ${file}")
  endif()
  string(APPEND payloads "  ${name}: '${packed}',\n")
endforeach()
set(script "<script type=\"module\">
${player}
const payloads = {
${payloads}};
${kit}
</script>")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUT}.part "${page}")
file(RENAME ${OUT}.part ${OUT})
file(MAKE_DIRECTORY ${SITE})
file(COPY_FILE ${OUT} ${SITE}/index.html)

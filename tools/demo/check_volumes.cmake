# Fails the demo-release build when the archive came out with fewer volumes than the tests of
# the installer's volume counting need: NAME.ace plus NAME.c00 .. NAME.c(N-2).
math(EXPR last "${MIN_VOLUMES} - 2")
foreach(index RANGE 0 ${last})
  if(index LESS 10)
    set(index "0${index}")
  endif()
  if(NOT EXISTS "${RELEASE}/${NAME}.c${index}")
    message(FATAL_ERROR "${RELEASE}: ${NAME}.ace has fewer than ${MIN_VOLUMES} volumes; lower ORVEX_DEMO_VOLUME_SIZE")
  endif()
endforeach()

# Run by CPack once it has installed each component into its staging folder:
# adds the copyright file and the changelog, gzipped as Debian keeps it, to
# /usr/share/doc/<package> of every package.
find_program(gzip gzip REQUIRED)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${component}" upper)
  set(doc_dir
      "${CPACK_TEMPORARY_DIRECTORY}/${component}"
      "${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc"
      "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
  list(JOIN doc_dir "/" doc_dir)
  file(COPY "${CPACK_FRACTION_DEBIAN_DIR}/copyright"
            "${CPACK_FRACTION_DEBIAN_DIR}/changelog" DESTINATION "${doc_dir}")
  # -n leaves out the name and time of the file, so the package is the same
  # from one run to the next.
  execute_process(COMMAND "${gzip}" -9nf "${doc_dir}/changelog"
                          COMMAND_ERROR_IS_FATAL ANY)
endforeach()

/*
 * Rebuilds in memory what SQLite writes to each file, through a callback that returns 0 and lets
 * the write go on.
 */
#include "support/EscriturasCapturadas.h"

#include <cstring>

EscriturasCapturadas::EscriturasCapturadas()
    : escrituras_([this](const std::string& archivo, const void* datos, size_t largo, off_t desde) {
          if (archivo.empty() || desde < 0) return 0;
          const std::lock_guard guarda(mutex_);
          QByteArray& bytes = archivos_[archivo];
          const auto fin = qsizetype(desde + off_t(largo));
          // Four bytes at offset 10 of an empty entry make it 14 long, with zeros before them.
          if (bytes.size() < fin) bytes.resize(fin, '\0');
          std::memcpy(bytes.data() + desde, datos, largo);
          return 0;
      })
{}

std::map<std::string, QByteArray> EscriturasCapturadas::Archivos()
{
    const std::lock_guard guarda(mutex_);
    return archivos_;
}

#pragma once

#include <functional>

// Lleva la base principal de la versión 10 u 11 a la actual, sobre la conexión ya abierta
// en ella (otra versión no necesita actualización). Con la base recién actualizada y la
// conexión todavía abierta llama a conBaseActualizada; después cierra la conexión, compacta
// la base y avisa la versión nueva. Una actualización que falla ya lo dijo y dejó la base
// en su versión: devuelve false, con la conexión cerrada y sin compactar.
bool ActualizarVersionAnterior(int version, const std::function<void()>& conBaseActualizada = {});

#pragma once

class BaseDatos;

// Mientras dura, el motor no sobrescribe las páginas que libera: con el borrado seguro,
// vaciar una tabla grande reescribe la base entera. Las páginas liberadas siguen cifradas
// y la compactación que sigue las quita del archivo.
class SinBorradoSeguro {
public:
    explicit SinBorradoSeguro(BaseDatos& bd);
    ~SinBorradoSeguro();
    SinBorradoSeguro(const SinBorradoSeguro&) = delete;
    SinBorradoSeguro& operator=(const SinBorradoSeguro&) = delete;

private:
    BaseDatos& bd_;
};

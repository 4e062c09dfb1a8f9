// Another library that happens to use the same class name: a program may
// load one like it before corvel. Its symbols carry a version node of their
// own (impostor.map), and the consumer's references, bound to CORVEL_1 when
// it was linked, must still reach corvel.

class Vector3 {
public:
    double dot(const Vector3& v) const;
    double askMagnitude() const;
};

double Vector3::dot(const Vector3&) const
{
    return -1.0;
}

double Vector3::askMagnitude() const
{
    return -1.0;
}

#!/usr/bin/python3
"""Reference AWS Signature Version 4 texts from botocore for the signer tests.

Reads a JSON list of cases from the file named by the first argument; each case gives "url"
(path already percent-encoded), "timestamp" (yyyymmddThhmmssZ), "accessKey", "secretKey" and
"bodyFile". Prints a JSON list of {"payloadHash", "canonicalRequest", "stringToSign",
"signature", "authorization"} computed by botocore's S3 signer.
"""
import json
import sys

from botocore.auth import S3SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials


def sign(case):
    with open(case["bodyFile"], "rb") as f:
        body = f.read()
    request = AWSRequest(
        method="PUT",
        url=case["url"],
        headers={"content-length": str(len(body)), "content-type": "text/plain"},
        data=body,
    )
    auth = S3SigV4Auth(Credentials(case["accessKey"], case["secretKey"]), "s3", "us-east-1")
    request.context["timestamp"] = case["timestamp"]
    auth._modify_request_before_signing(request)
    canonical = auth.canonical_request(request)
    to_sign = auth.string_to_sign(request, canonical)
    signature = auth.signature(to_sign, request)
    auth._inject_signature_to_request(request, signature)
    return {
        "payloadHash": request.headers["X-Amz-Content-SHA256"],
        "canonicalRequest": canonical,
        "stringToSign": to_sign,
        "signature": signature,
        "authorization": request.headers["Authorization"],
    }


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        cases = json.load(f)
    json.dump([sign(c) for c in cases], sys.stdout)


if __name__ == "__main__":
    main()
